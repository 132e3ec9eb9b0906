#pragma once
// The wallet: the one way the game credits or debits the profile's soft ("Cash") and hard ("Token")
// balances, each change with a reason text, and the interface component that shows both balances.
//
// The static operations do the bookkeeping through WalletService, with or without a component on
// screen, and report to the caller whether the change was made (see WalletService for the rules:
// a debit the balance cannot cover is refused). The component, when one lives, then animates the
// change: a credit with effects flies coins from a start point to the label (or to `end`) and the
// label counts up when the first coin arrives; any other change counts the label at once (0.5 s).
//
// Credits whose coins are still flying add up in SoftChanged / HardChanged, so a second credit
// during a flight is not lost from the count: the first arrival counts the label from what it shows
// to the balance and clears the amount; later arrivals of the same burst find 0 and do nothing.
//
// The component also keeps the per-play counters SoftEarned and HardEarned, which level objects
// raise; they return to 0 on Main, Init, Restart and Next. The labels are refreshed (set to "0" and
// counted up to the balance) at creation, after every load of the data hub, and on Main and Init.
#include <cstdint>
#include <functional>
#include <string>

#include "data/CurrencyType.hpp"
#include "data/WalletService.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "framework/ParticleLockAt.hpp"

class CurrencyManager : public engine::MonoBehaviour {
 public:
  // Largest single credit through AddSoft and AddHard.
  static constexpr std::int32_t kSoftCap = 1'000'000;
  static constexpr std::int32_t kHardCap = 1'000;
  static constexpr const char* kDefaultSoftName = "Cash";
  static constexpr const char* kDefaultHardName = "Token";

  // The live wallet, or none.
  static CurrencyManager* instance();

  // Add on the soft balance; a value above kSoftCap does nothing (and returns false).
  static bool AddSoft(std::int32_t value, const std::string& itemName, engine::Transform* from, engine::Transform* end,
                      bool showFx);
  // Add on the hard balance; a value above kHardCap does nothing (and returns false).
  static bool AddHard(std::int32_t value, const std::string& itemName, engine::Transform* from, engine::Transform* end,
                      bool showFx);
  // A negative value is a debit. Hard works on the hard balance, every other type on the soft one.
  // True when the balance was changed; false when refused (no profile, or a debit beyond the
  // balance). `start` and `end` are the coins' path; `end` defaults to the currency's label target.
  static bool Add(std::int32_t value, const std::string& itemName, CurrencyType currency, engine::Transform* start,
                  engine::Transform* end, bool showFx);

  // The profile's balances; 0 without a profile.
  static std::int32_t TotalSoft() { return WalletService::Balance(CurrencyType::Soft); }
  static std::int32_t TotalHard() { return WalletService::Balance(CurrencyType::Hard); }
  // Set the profile's balance through its setter (tester tools); nothing without a profile.
  static void SetTotalSoft(std::int32_t value) { WalletService::SetBalance(CurrencyType::Soft, value); }
  static void SetTotalHard(std::int32_t value) { WalletService::SetBalance(CurrencyType::Hard, value); }

  // The live wallet's names; "Cash" and "Token" without one.
  static std::string SoftName();
  static std::string HardName();

  static std::int32_t ConvertSortToHard(std::int32_t price) { return price / 10; }
  static std::int32_t ConvertVIPToHard(std::int32_t price);

  // The amount of the credits whose coins are in flight.
  static std::int32_t SoftChanged();
  static std::int32_t HardChanged();

  // Currency earned during the current play; added to by level objects (saturating).
  static std::int32_t SoftEarned();
  static std::int32_t HardEarned();
  static void AddSoftEarned(std::int32_t value);
  static void AddHardEarned(std::int32_t value);

  // What the soft and hard buttons open: the shop popup installs itself here. Without it a click
  // only logs.
  static void SetShopOpener(std::function<void()> open);

  engine::Ref<engine::ui::Button> softButton;
  engine::Ref<engine::ui::Button> hardButton;
  engine::Ref<engine::ui::TextLabel> softLabel;
  engine::Ref<engine::ui::TextLabel> hardLabel;
  std::string softName = kDefaultSoftName;
  std::string hardName = kDefaultHardName;
  engine::Ref<ParticleLockAt> softParticle;
  engine::Ref<ParticleLockAt> hardParticle;
  // Where the coins fly when a credit gives no end point (at the labels).
  engine::Ref<engine::Transform> softFXPos;
  engine::Ref<engine::Transform> hardFXPos;

  // Sets each label to "0" and counts it up to its balance.
  void RefreshLabels();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The display pieces of one currency.
  struct Side {
    engine::Ref<engine::ui::TextLabel>& label;
    engine::Ref<ParticleLockAt>& particle;
    engine::Ref<engine::Transform>& fxPos;
    std::int32_t& changed;
  };
  Side SideOf(CurrencyType balance);

  void Show(const WalletService::Change& change, engine::Transform* start, engine::Transform* end, bool showFx);
  void Arrive(CurrencyType balance);
  void OnSoftTarget(int index);
  void OnHardTarget(int index);
  void OnLoaded();
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OpenShop();
};
