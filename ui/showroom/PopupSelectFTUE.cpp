/*
 * Runs the player's first vehicle choice. Show records that the choice was offered, then InitData
 * lends the player the price and puts the first catalogue vehicles on the cards, and FillData
 * labels them; that order matters because FillData skips cards without a vehicle. A click leads to
 * Purchase, which takes the loan back, hands over the chosen vehicle, locks the others and saves.
 * Finish then runs the caller's action once the popup has hidden.
 */
#include "ui/showroom/PopupSelectFTUE.hpp"

#include <array>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/PaintDatas.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "services/FirebaseManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/UISelectVehicle.hpp"

namespace {

struct Statics {
  engine::Ref<PopupSelectFTUE> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

constexpr int kChoices = 3;

void LogVehicle(const char* eventName, const VehicleBase& vehicle) {
  FirebaseManager::LogEvent(eventName, {{std::string(AnalyticsEvents::VEHICLE_PARAMETERS[0].key), vehicle.id}});
}

// Catalogue vehicle `slot` of the first three, or none when the catalogue is shorter.
VehicleBase* ChoiceVehicle(int slot) {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicles || slot >= static_cast<int>(vehicles->list.size())) return nullptr;
  return &vehicles->list[static_cast<std::size_t>(slot)];
}

}  // namespace

PopupSelectFTUE* PopupSelectFTUE::instance() { return statics().instance.get(); }

// Also true without a configuration or with the choice switched off in it, so code that waits for
// the choice, such as the rating prompt, is not held up.
bool PopupSelectFTUE::IsShowed() {
  const ::GameConfig* config = DataManager::GameConfig();
  if (!config || !config->FTUE_CharacterSelect()) return true;
  return GameSettings::Get(SettingsKeys::FTUE_CHARACTER_SELECT) == 1;
}

void PopupSelectFTUE::set_IsShowed(bool value) {
  GameSettings::Set(SettingsKeys::FTUE_CHARACTER_SELECT, value ? 1 : 0);
  GameSettings::Save();
}

// True means a popup took the action, even if the choice was already made and the action ran at
// once. False means the action was neither kept nor run.
bool PopupSelectFTUE::CheckToShow(Action onDone) {
  PopupSelectFTUE* popup = instance();
  if (!popup) return false;
  popup->actionOnDone = std::move(onDone);
  popup->Show();
  return true;
}

// The same value is lent by InitData and shown on the cards, so the player can afford the price on
// display.
int PopupSelectFTUE::FTUEPrice() {
  ::GameConfig* config = DataManager::GameConfig();
  return config ? kPriceRewardLevels * config->rewardLevel() : kPriceWithoutConfig;
}

UISelectVehicle* PopupSelectFTUE::Card(int slot) const {
  const std::array<const engine::Ref<UISelectVehicle>*, kChoices> cards{&newVehicleSelect_00, &newVehicleSelect_01,
                                                                        &newVehicleSelect_02};
  return slot >= 0 && slot < kChoices ? cards[static_cast<std::size_t>(slot)]->get() : nullptr;
}

void PopupSelectFTUE::Awake() {
  statics().instance = this;
  if (!anim) anim = engine::Ref<UIAnim>(GetComponent<UIAnim>());
}

void PopupSelectFTUE::Start() {
  for (int slot = 0; slot < kChoices; ++slot) {
    UISelectVehicle* card = Card(slot);
    engine::ui::Button* buy = card ? card->buySoft.get() : nullptr;
    if (!buy) continue;
    // Clears listeners bound to the card's button earlier, so that a click runs only this popup's
    // purchase.
    buy->onClick.RemoveAllListeners();
    engine::Ref<UISelectVehicle> held(card);
    buy->onClick.Bind(
        [this, held] {
          const UISelectVehicle* chosen = held.get();
          // The vehicle is read at the click, not when binding, because InitData assigns it later.
          VehicleBase* vehicle = chosen ? chosen->data() : nullptr;
          if (!vehicle) return;
          LogVehicle(AnalyticsEvents::FTUE_VEHICLE_CLICK, *vehicle);
          Purchase(vehicle);
        },
        this);
  }
}

void PopupSelectFTUE::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void PopupSelectFTUE::Show() {
  // Without a configuration IsShowed is true, which would end the show here, so the flag is then
  // neither read nor written and the popup opens.
  if (DataManager::GameConfig()) {
    if (IsShowed()) {
      if (actionOnDone) actionOnDone();
      return;
    }
    // Saved on opening, before any vehicle is chosen.
    set_IsShowed(true);
  }
  InitData();
  FillData();
  if (UIAnim* popup = anim.get()) popup->Show();
}

void PopupSelectFTUE::InitData() {
  const int price = FTUEPrice();
  // Remembers what was really added: after a refused grant it is 0, and Purchase takes nothing
  // back.
  granted_ = CurrencyManager::AddSoft(price, kCurrencyReason, transform(), nullptr, true) ? price : 0;
  for (int slot = 0; slot < kChoices; ++slot) {
    UISelectVehicle* card = Card(slot);
    if (!card) continue;
    VehicleBase* vehicle = ChoiceVehicle(slot);
    if (!vehicle) engine::Debug::LogWarning("PopupSelectFTUE: the vehicle catalogue has no vehicle " + std::to_string(slot));
    card->Init(vehicle);
    // With only two vehicles in the catalogue the third card is hidden.
    card->gameObject()->SetActive(vehicle != nullptr);
  }
  open_ = true;
}

void PopupSelectFTUE::FillData() {
  const std::string price = engine::text::ToString(FTUEPrice());
  for (int slot = 0; slot < kChoices; ++slot) {
    UISelectVehicle* card = Card(slot);
    if (!card || !card->data()) continue;
    card->Fill();
    if (engine::ui::TextBase* label = card->buySoftPrice.get()) label->set_text(price);
  }
}

void PopupSelectFTUE::Purchase(VehicleBase* vehicle) {
  // InitData opens the choice and the first purchase closes it, so another click while the popup
  // is hiding cannot hand over a second vehicle.
  if (!vehicle || !open_) return;
  open_ = false;
  LogVehicle(AnalyticsEvents::FTUE_VEHICLE_CONFIRM, *vehicle);
  // Undoes the loan: 500 lent is followed by -500, so the choice costs the player nothing overall.
  CurrencyManager::AddSoft(-granted_, kCurrencyReason, transform(), nullptr, true);
  granted_ = 0;
  if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) {
    vehicles->SetOwner(vehicle, DataManager::WheelDatas(), DataManager::PaintDatas());
    for (int slot = 0; slot < kChoices; ++slot) {
      VehicleBase* other = ChoiceVehicle(slot);
      // Compared by id, so the chosen vehicle keeps the ownership just set while the other choices
      // lose theirs, whatever state they had before.
      if (!other || other->id == vehicle->id) continue;
      other->isUnlocked = false;
      other->isOwner = false;
      other->isOwnerPay = 0;
    }
  }
  if (::UserData* user = DataManager::UserData()) user->set_levelPoint(0.0f);
  // Comes after the currency, ownership and level changes so that one save holds them together.
  DataManager::Save();
  UIAnim* popup = anim.get();
  // With no animator there is no hide callback to wait for, so the caller's action runs directly.
  if (!popup) {
    Finish();
    return;
  }
  engine::Ref<PopupSelectFTUE> self(this);
  popup->Hide([self] {
    // Queued so that the caller's action runs from the dispatcher and not inside the animator's
    // callback; the reference is tested again because the popup may be gone by then.
    engine::MainThreadDispatcher::Enqueue([self] {
      if (PopupSelectFTUE* done = self.get()) done->Finish();
    });
  });
}

void PopupSelectFTUE::Finish() {
  // Taken out and cleared before the call, so an action that stores a new one through CheckToShow
  // does not have it wiped, and a second Finish runs nothing.
  Action done = std::move(actionOnDone);
  actionOnDone = {};
  if (done) done();
}
