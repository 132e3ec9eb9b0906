/*
 * Runs the offer of two suggested vehicles beside the current one, from the trigger to the
 * purchase. A finished upgrade or CheckToShow leads to Show, which binds the cards in InitData,
 * checks both suggestions, draws the prices in FillData and opens the animator. Card clicks bound
 * in Start pass through PurchaseClick into Purchase, which takes cash at once or counts one
 * rewarded video at a time, and SetOwner then records the ownership and saves. The cards hold the
 * offer's vehicles between these steps, so InitData has to run before FillData.
 */
#include "ui/garage/PopupSelectNewUnlock.hpp"

#include <string>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/PaintDatas.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/Wiring.hpp"
#include "services/FirebaseManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/NotEnoughCurrency.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"

namespace {

struct Statics {
  engine::Ref<PopupSelectNewUnlock> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

VehicleBase* CurrentVehicle() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  return vehicles ? vehicles->current() : nullptr;
}

void LogVehicleEvent(const char* name, const VehicleBase* vehicle) {
  FirebaseManager::LogEvent(name, {{std::string(AnalyticsEvents::VEHICLE_PARAMETERS[0].key),
                                    vehicle ? vehicle->id : std::string()}});
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::TextBase>& label, const std::string& text) {
  if (engine::ui::TextBase* l = label.get()) l->set_text(text);
}

// A suggestion's buy button: its price in cash, or its videos watched of those it needs (the first
// slot says "WATCH", and "FREE" for one video).
void FillBuy(UISelectVehicle* card, bool firstSlot) {
  if (!card) return;
  card->Fill();
  // Both buttons are hidden first, so a card without a vehicle offers nothing and the button of
  // another currency cannot linger from an earlier fill.
  SetShown(card->buySoft, false);
  SetShown(card->buyAds, false);
  const VehicleBase* vehicle = card->data();
  if (!vehicle) return;
  if (vehicle->currencyType == CurrencyType::Ad) {
    const std::string count = std::to_string(vehicle->isOwnerPay) + "/" + std::to_string(vehicle->price);
    // With 1 of 3 videos watched the first slot reads "WATCH 1/3" and the second "1/3"; at a price
    // of 1 the first reads "FREE" while the second still reads "0/1".
    SetLabel(card->buyAdsPrice, !firstSlot ? count : vehicle->price <= 1 ? std::string("FREE") : "WATCH " + count);
    SetShown(card->buyAds, true);
  } else {
    SetLabel(card->buySoftPrice, std::to_string(vehicle->price));
    SetShown(card->buySoft, true);
  }
}

void Rebind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action, const PopupSelectNewUnlock* owner) {
  engine::ui::Button* b = button.get();
  if (!b) return;
  // Earlier listeners go first, so this action replaces a previous binding instead of joining it.
  b->onClick.RemoveAllListeners();
  b->onClick.Bind(std::move(action), owner);
}

}  // namespace

PopupSelectNewUnlock* PopupSelectNewUnlock::instance() { return statics().instance.get(); }

bool PopupSelectNewUnlock::IsTimeToShow() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  return vehicles && vehicles->IsShowSuggestion();
}

void PopupSelectNewUnlock::Awake() {
  statics().instance = this;
  VehicleBase::OnUpgradeChanged().Add(this, &PopupSelectNewUnlock::OnUpgradeChanged);
}

void PopupSelectNewUnlock::OnDestroy() {
  VehicleBase::OnUpgradeChanged().Remove(this, &PopupSelectNewUnlock::OnUpgradeChanged);
  // Another popup may have taken the slot in its own Awake since; the check keeps this one from
  // clearing it.
  if (statics().instance == this) statics().instance.reset();
}

void PopupSelectNewUnlock::Start() {
  for (const engine::Ref<UISelectVehicle>* slot : {&newVehicleSelect_00, &newVehicleSelect_01})
    if (UISelectVehicle* card = slot->get()) {
      // The click captures the card, not its vehicle: PurchaseClick reads data() at click time, so
      // one binding made here serves whatever vehicle InitData assigns later.
      const engine::Ref<UISelectVehicle> ref(card);
      Rebind(card->buySoft, [this, ref] { PurchaseClick(ref); }, this);
      Rebind(card->buyAds, [this, ref] { PurchaseClick(ref); }, this);
    }
  if (UISelectVehicle* card = uiCurrent.get()) Rebind(card->buySoft, [this] { Decline(); }, this);
}

void PopupSelectNewUnlock::OnUpgradeChanged(UpgradeItem*) {
  const VehicleBase* current = CurrentVehicle();
  if (isSuggestionOnMax && current && current->isUpgradeMax()) Show();
}

void PopupSelectNewUnlock::CheckToShow() {
  if (IsTimeToShow()) Show();
}

void PopupSelectNewUnlock::Show() {
  // IsTimeToShow is tested here as well as in CheckToShow because OnUpgradeChanged comes straight
  // to Show.
  if (!PopupSelectFTUE::IsShowed() || !IsTimeToShow()) return;
  InitData();
  // Suggestions stored before a garage purchase may name a vehicle the player owns by now.
  for (const engine::Ref<UISelectVehicle>* slot : {&newVehicleSelect_00, &newVehicleSelect_01}) {
    const UISelectVehicle* card = slot->get();
    if (!card || !card->data() || card->data()->isOwner) {
      engine::Debug::LogWarning("[PopupSelectNewUnlock] a suggestion is missing or owned already; no offer");
      return;
    }
  }
  FillData();
  // Logged after the checks, so a refused offer is not counted; the event carries the current
  // vehicle, not the suggested ones.
  LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_OFFERS, CurrentVehicle());
  if (UIAnim* a = anim.get())
    a->Show({}, {}, [] {
      if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) vehicles->SetChanged(vehicles->current());
    });
}

void PopupSelectNewUnlock::InitData() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicles) return;
  vehicles->SetSuggestionUnlock();
  if (UISelectVehicle* card = uiCurrent.get()) card->Init(vehicles->current());
  if (UISelectVehicle* card = newVehicleSelect_00.get()) card->Init(vehicles->newVehicleUnlocked_00());
  if (UISelectVehicle* card = newVehicleSelect_01.get()) card->Init(vehicles->newVehicleUnlocked_01());
}

void PopupSelectNewUnlock::FillData() {
  if (UISelectVehicle* card = uiCurrent.get()) card->Fill();
  FillBuy(newVehicleSelect_00.get(), true);
  FillBuy(newVehicleSelect_01.get(), false);
}

void PopupSelectNewUnlock::PurchaseClick(const engine::Ref<UISelectVehicle>& card) {
  VehicleBase* vehicle = card ? card->data() : nullptr;
  // The click is logged before Purchase decides, so it counts even when the vehicle is missing or
  // already owned and nothing is bought.
  LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_CLICK, vehicle);
  Purchase(vehicle);
}

void PopupSelectNewUnlock::Decline() {
  LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_NO_THANK, CurrentVehicle());
  if (UIAnim* a = anim.get()) a->Hide();
}

void PopupSelectNewUnlock::Purchase(VehicleBase* vehicle) {
  if (!vehicle || vehicle->isOwner) return;
  if (vehicle->currencyType == CurrencyType::Ad) {
    LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_AD_CLICK, vehicle);
    RewardedVideo* video = Wiring<RewardedVideo>::Get();
    if (!video) return;
    video->Show(
        [self = engine::Ref<PopupSelectNewUnlock>(this), vehicle](RewardedVideo::Outcome outcome) {
          // The video can outlast the popup, so the callback looks it up again through the
          // reference; ownership is rechecked because it may have changed while the video played.
          PopupSelectNewUnlock* popup = self.get();
          if (outcome != RewardedVideo::Outcome::Success || !popup || vehicle->isOwner) return;
          LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_AD_SUCCESS, vehicle);
          ++vehicle->isOwnerPay;
          // At a price of 3 with 2 videos watched, the next success makes 3 >= 3 and grants the
          // vehicle. With fewer, the popup stays open and FillData below redraws the count.
          if (vehicle->isOwnerPay >= vehicle->price) {
            popup->SetOwner(vehicle);
            if (UIAnim* a = popup->anim.get()) a->Hide();
          }
          popup->FillData();
        },
        name(), vehicle->id);
    return;
  }
  // Any other currency is a price in cash.
  if (CurrencyManager::TotalSoft() < vehicle->price) {
    LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_NOT_ENOUGH_SOFT, vehicle);
    not_enough_currency::Tell(CurrencyType::Soft);
    return;
  }
  LogVehicleEvent(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_SOFT, vehicle);
  CurrencyManager::AddSoft(-vehicle->price, kSoftReason + vehicle->id, nullptr, nullptr, true);
  SetOwner(vehicle);
  if (UIAnim* a = anim.get()) a->Hide();
}

void PopupSelectNewUnlock::SetOwner(VehicleBase* vehicle) {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicle || !vehicles) return;
  vehicles->SetOwner(vehicle, DataManager::WheelDatas(), DataManager::PaintDatas());
  vehicles->ResetSuggestionUnlock();
  if (::UserData* user = DataManager::UserData()) user->set_levelPoint(0.0f);
  // Saving comes last, after the ownership, the cleared suggestions and the level points set back
  // to zero.
  DataManager::Save();
}
