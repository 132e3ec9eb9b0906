/*
 * Changes balances through WalletService and keeps the on-screen labels in step with them. Add
 * does the bookkeeping first and then passes the change to the live component, whose Show either
 * launches coins and records the amount as in flight, or counts the label at once. The particle
 * events lead to Arrive, which settles the in-flight amount. Counters, the instance and the shop
 * opener live in per-runtime state, so the static calls work without a component.
 */
#include "data/CurrencyManager.hpp"

#include "data/DataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/math/Saturate.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/TextExtension.hpp"

namespace {
struct Statics {
  engine::Ref<CurrencyManager> instance;
  std::int32_t softChanged = 0;
  std::int32_t hardChanged = 0;
  std::int32_t softEarned = 0;
  std::int32_t hardEarned = 0;
  std::function<void()> shopOpener;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Takes 64-bit values so that callers can subtract an in-flight amount from a balance without
// overflow. A null label is ignored.
void Count(engine::ui::TextLabel* label, std::int64_t from, std::int64_t to) {
  if (label) TextExtension::DONumber(label, static_cast<float>(from), static_cast<float>(to));
}

}  // namespace

// ---- the static wallet ----

CurrencyManager* CurrencyManager::instance() { return statics().instance.get(); }
std::int32_t CurrencyManager::SoftChanged() { return statics().softChanged; }
std::int32_t CurrencyManager::HardChanged() { return statics().hardChanged; }
std::int32_t CurrencyManager::SoftEarned() { return statics().softEarned; }
std::int32_t CurrencyManager::HardEarned() { return statics().hardEarned; }

bool CurrencyManager::AddSoft(std::int32_t value, const std::string& itemName, engine::Transform* from,
                              engine::Transform* end, bool showFx) {
  // Just the upper end is checked, so a negative value of any size goes on to Add as a debit.
  if (value > kSoftCap) return false;
  return Add(value, itemName, CurrencyType::Soft, from, end, showFx);
}

bool CurrencyManager::AddHard(std::int32_t value, const std::string& itemName, engine::Transform* from,
                              engine::Transform* end, bool showFx) {
  if (value > kHardCap) return false;
  return Add(value, itemName, CurrencyType::Hard, from, end, showFx);
}

bool CurrencyManager::Add(std::int32_t value, const std::string& itemName, CurrencyType currency,
                          engine::Transform* start, engine::Transform* end, bool showFx) {
  const bool hard = WalletService::BalanceOf(currency) == CurrencyType::Hard;
  const auto change = WalletService::Apply(value, itemName, currency, hard ? HardName() : SoftName());
  if (!change) return false;
  // The balance has already changed here. Without a live component the animation is skipped and
  // the call still returns true.
  if (CurrencyManager* wallet = instance()) wallet->Show(*change, start, end, showFx);
  return true;
}

std::string CurrencyManager::SoftName() {
  const CurrencyManager* wallet = instance();
  return wallet ? wallet->softName : kDefaultSoftName;
}

std::string CurrencyManager::HardName() {
  const CurrencyManager* wallet = instance();
  return wallet ? wallet->hardName : kDefaultHardName;
}

// Widened to 64 bits before multiplying: 3 gives 300, while a price above 21,474,836 would
// overflow 32 bits and is saturated instead.
std::int32_t CurrencyManager::ConvertVIPToHard(std::int32_t price) { return engine::SaturateInt32(std::int64_t{price} * 100); }

void CurrencyManager::AddSoftEarned(std::int32_t value) {
  statics().softEarned = engine::SaturateInt32(std::int64_t{statics().softEarned} + value);
}
void CurrencyManager::AddHardEarned(std::int32_t value) {
  statics().hardEarned = engine::SaturateInt32(std::int64_t{statics().hardEarned} + value);
}

void CurrencyManager::SetShopOpener(std::function<void()> open) { statics().shopOpener = std::move(open); }

// ---- the component ----

void CurrencyManager::Awake() {
  // The wallet that wakes last becomes the live one.
  statics().instance = this;
  RefreshLabels();
  DataManager::OnLoaded().Add(this, &CurrencyManager::OnLoaded);
  GameStateManager::OnGameStateChanged().Add(this, &CurrencyManager::OnGameStateChanged);
}

void CurrencyManager::Start() {
  if (ParticleLockAt* fx = softParticle.get()) fx->OnTarget.Add(this, &CurrencyManager::OnSoftTarget);
  if (ParticleLockAt* fx = hardParticle.get()) fx->OnTarget.Add(this, &CurrencyManager::OnHardTarget);
  if (engine::ui::Button* button = softButton.get()) button->onClick.Bind(this, &CurrencyManager::OpenShop);
  if (engine::ui::Button* button = hardButton.get()) button->onClick.Bind(this, &CurrencyManager::OpenShop);
}

// Both events are static and outlive the component, so the handlers added in Awake have to be
// removed here.
void CurrencyManager::OnDestroy() {
  DataManager::OnLoaded().Remove(this, &CurrencyManager::OnLoaded);
  GameStateManager::OnGameStateChanged().Remove(this, &CurrencyManager::OnGameStateChanged);
  // Another wallet may have woken since and taken the place; it must not be cleared by the older
  // one's removal.
  if (statics().instance == this) statics().instance.reset();
}

// Side holds references, so writing `changed` through it updates the per-runtime counter itself.
// Any type other than Hard gets the soft side.
CurrencyManager::Side CurrencyManager::SideOf(CurrencyType balance) {
  if (balance == CurrencyType::Hard) return {hardLabel, hardParticle, hardFXPos, statics().hardChanged};
  return {softLabel, softParticle, softFXPos, statics().softChanged};
}

void CurrencyManager::RefreshLabels() {
  for (const CurrencyType balance : {CurrencyType::Soft, CurrencyType::Hard}) {
    Side side = SideOf(balance);
    // The label is about to count up to the full balance, which includes credits still in flight.
    // Clearing the amount makes their later arrival do nothing instead of counting them again.
    side.changed = 0;
    if (engine::ui::TextLabel* label = side.label.get()) {
      label->set_text("0");
      Count(label, 0, WalletService::Balance(balance));
    }
  }
}

// A credit with effects flies; anything else counts at once, from what the label shows (the old
// balance less any amount still in flight) to the new balance.
void CurrencyManager::Show(const WalletService::Change& change, engine::Transform* start, engine::Transform* end,
                           bool showFx) {
  Side side = SideOf(change.currency);
  ParticleLockAt* fx = side.particle.get();
  // An explicit `end` lets a debit fly too; its negative amount then lowers the in-flight sum.
  if ((change.amount > 0 || end) && showFx && fx) {
    side.changed = engine::SaturateInt32(std::int64_t{side.changed} + change.amount);
    fx->Emit(start, end ? end : side.fxPos.get(), {}, false);
    return;
  }
  // Example: the label shows 100 and a credit of 50 is in flight, so the balance is 150. A debit
  // of 30 counts from 150 - 50 = 100 to 120, and clearing the amount means the landing coins
  // change nothing.
  Count(side.label.get(), std::int64_t{change.oldBalance} - side.changed, change.newBalance);
  side.changed = 0;
}

void CurrencyManager::Arrive(CurrencyType balance) {
  Side side = SideOf(balance);
  if (side.changed == 0) return;
  const std::int32_t total = WalletService::Balance(balance);
  // With credits of 50 and 20 in flight over a shown 100, the balance is 170 and the first coin
  // counts the label from 100 to 170.
  Count(side.label.get(), std::int64_t{total} - side.changed, total);
  side.changed = 0;
}

void CurrencyManager::OnSoftTarget(int /*index*/) { Arrive(CurrencyType::Soft); }
void CurrencyManager::OnHardTarget(int /*index*/) { Arrive(CurrencyType::Hard); }

void CurrencyManager::OnLoaded() { RefreshLabels(); }

void CurrencyManager::OnGameStateChanged(GameState current, GameState /*last*/, const GameStateData& /*data*/) {
  // Main and Init also recount the labels, which drops any in-flight amount; Restart and Next
  // reset just the earned counters and let flying coins finish. Other states change nothing.
  switch (current) {
    case GameState::Main:
    case GameState::Init:
      statics().softEarned = statics().hardEarned = 0;
      RefreshLabels();
      break;
    case GameState::Restart:
    case GameState::Next:
      statics().softEarned = statics().hardEarned = 0;
      break;
    default: break;
  }
}

void CurrencyManager::OpenShop() {
  if (statics().shopOpener)
    statics().shopOpener();
  else
    engine::Debug::LogWarning("CurrencyManager: no shop to open");
}
