/*
 * Ties three item carousels, their catalogues and the showroom car together through events. A new
 * current card reaches OnVehicleCardChanged or OnItemChanged, which stores and saves an owned item
 * before the catalogue announces it; the catalogue's listeners then refill the carousel on screen.
 * Wheel and paint purchases join the same path through Own. The showroom reports its car to
 * OnCarChanged, and the repair methods work on that car. Awake takes the shared instance and Start
 * wires the toggles and carousels, so tab changes made through the toggles work only after Start.
 */
#include "ui/garage/PopupGarage.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cars/CarDamageSaver.hpp"
#include "cars/PlayerControllerBase.hpp"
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
#include "engine/ui/Toggle.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "ui/garage/NotEnoughCurrency.hpp"
#include "ui/garage/PopupCashedUp.hpp"
#include "ui/garage/UIPaintListView.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/garage/UIVehicleListView.hpp"
#include "ui/garage/UIWheelListView.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/showroom/ShowRoomCameraController.hpp"

namespace {

struct Statics {
  engine::Ref<PopupGarage> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

VehicleBase* CurrentVehicle() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  // Null stands for a missing catalogue as well as for no current vehicle, so callers test this
  // one result. It is looked up at each call and so follows a change of vehicle.
  return vehicles ? vehicles->current() : nullptr;
}

// Whether `car` is a model of `vehicle` (the showroom names its models after their vehicle).
bool IsModelOf(const PlayerControllerBase& car, const VehicleBase& vehicle) { return car.prefabId == vehicle.id; }

// The showroom car is the current vehicle's, not a preview of another one.
bool ShowsCurrentVehicle(const PlayerControllerBase* car) {
  const VehicleBase* vehicle = CurrentVehicle();
  return car && vehicle && IsModelOf(*car, *vehicle);
}

// Items under the player's unlock level are not for sale; their action row offers only the lock.
bool ForSale(const ItemData& item) {
  if (!UISelectItemCard::IsLevelLocked(item)) return true;
  engine::Debug::LogWarning("[PopupGarage] " + item.id + " needs level " + std::to_string(item.unlockPrice) +
                            "; not sold");
  return false;
}

// The name of the wheel or paint item the current vehicle uses (empty without one).
std::string InUse(const char* slotId) {
  VehicleBase* vehicle = CurrentVehicle();
  // Any slot id other than the wheel's is read as the paint slot, so a third kind of slot would
  // need its own case here.
  const SpecialItem* slot = !vehicle ? nullptr : std::string_view(slotId) == VehicleBase::kWheel ? vehicle->wheel()
                                                                                              : vehicle->paint();
  return slot ? slot->prefabName : std::string();
}

// Every listener goes before the garage's own; an unassigned button is skipped.
void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> action, const PopupGarage* owner) {
  engine::ui::Button* b = button.get();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.Bind(std::move(action), owner);
}

// The card whose item satisfies `matches`, else the first card.
template <class Carousel, class Matches>
auto* CardWhere(Carousel& carousel, Matches matches) {
  using Card = std::remove_pointer_t<decltype(carousel.current())>;
  Card* first = nullptr;
  // Empty references are skipped, and the first real card is kept as the fallback. With cards
  // [empty, A, B], a match on B returns B, no match returns A, and a carousel without cards gives
  // null.
  for (const engine::Ref<UISelectItemCard>& ref : carousel.cards()) {
    auto* card = static_cast<Card*>(ref.get());
    if (!card) continue;
    if (!first) first = card;
    if (card->data() && matches(*card->data())) return card;
  }
  return first;
}

// A purchase or an ad step changed the current card's item.
void Refill(UIItemCarousel& carousel) {
  // Both the card and the action row depend on the item's state, so they are refreshed together
  // once that state has changed.
  if (UISelectItemCard* card = carousel.currentCard()) card->Fill();
  carousel.FillButton();
}

// The vehicle the player just paid for becomes theirs and current; their level point starts anew.
void OwnVehicle(VehicleBase& vehicle) {
  if (::VehicleDatas* vehicles = DataManager::VehicleDatas())
    vehicles->SetOwner(&vehicle, DataManager::WheelDatas(), DataManager::PaintDatas());
  if (::UserData* user = DataManager::UserData()) user->set_levelPoint(0.0f);
  // Saving comes last so that the new ownership and the reset level point are stored together.
  DataManager::Save();
}

}  // namespace

PopupGarage* PopupGarage::instance() { return statics().instance.get(); }

void PopupGarage::SetTab(int index) {
  if (PopupGarage* garage = instance()) garage->SetTabIndex(index);
}

void PopupGarage::ShowRepair(Action onRepaired) {
  if (PopupGarage* garage = instance()) garage->ShowCrashUp(std::move(onRepaired));
}

float PopupGarage::GetCurrentCarHPPercent() {
  PopupGarage* garage = instance();
  PlayerControllerBase* car = garage ? garage->currentController() : nullptr;
  if (!car) return 1.0f;
  const VehicleBase* vehicle = CurrentVehicle();
  // This branch also covers the case of no current vehicle, where the showroom car's own health is
  // the answer.
  if (!vehicle || IsModelOf(*car, *vehicle)) return car->statistics.hpPercent();
  // The showroom previews another vehicle: the current one's health is what its damage file holds.
  const int maxHp = car->statistics.maxHp();
  // The cast keeps the fraction, since 60 of 120 would be 0 in integer division instead of 0.5. A
  // maximum of zero gives 0 rather than a division by zero.
  return maxHp > 0 ? static_cast<float>(CarDamageSaver::SavedHealth(vehicle->id, maxHp)) / static_cast<float>(maxHp) : 0.0f;
}

void PopupGarage::Awake() {
  statics().instance = this;
  ShowRoomCameraController::OnCarChanged().Add(this, &PopupGarage::OnCarChanged);
  // The button passes an empty action, which replaces any callback left from an earlier
  // ShowRepair, so a repair started here continues into nothing else.
  OnClick(repairButton, [this] { ShowCrashUp({}); }, this);
}

void PopupGarage::OnDestroy() {
  ShowRoomCameraController::OnCarChanged().Remove(this, &PopupGarage::OnCarChanged);
  // The catalogue listeners are lambdas with no member function to name, so they are removed by
  // their owner alone. These events are static and can outlive the popup, which is why they must
  // be released here.
  VehicleDatas::OnChanged().Remove(this);
  WheelDatas::OnChanged().Remove(this);
  PaintDatas::OnChanged().Remove(this);
  if (PlayerControllerBase* car = currentController()) car->OnCarRepaired.Remove(this, &PopupGarage::OnCarRepaired);
  // A newer garage may already hold the shared instance, and destroying an older one must not
  // clear it.
  if (statics().instance == this) statics().instance.reset();
}

void PopupGarage::Start() {
  // Each toggle carries its own index as the tab number. Only the toggle that turns on acts, so
  // the one turning off does not switch the tab a second time.
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (engine::ui::Toggle* toggle = toggles[i].get())
      toggle->onValueChanged.Bind(
          [this, tab = static_cast<int>(i)](bool on) {
            if (on) SwitchData(tab);
          },
          this);
  WireVehicles();
  // The last argument decides whether a soft currency shortfall shows the toast: wheels pass false
  // and paints true.
  WireItems(wheelListView.get(), DataManager::WheelDatas, VehicleBase::kWheel, false);
  WireItems(painListView.get(), DataManager::PaintDatas, VehicleBase::kPaint, true);
}

void PopupGarage::SetTabIndex(int index) {
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (engine::ui::Toggle* toggle = toggles[i].get()) toggle->set_isOn(static_cast<int>(i) == index);
  // The first call fills the tab directly and so does not depend on a toggle reporting a change.
  // From then on lastIndex_ is no longer -1, and later calls rely on the toggle listeners alone.
  if (lastIndex_ == -1) {
    lastIndex_ = index;
    SwitchData(index);
  }
}

void PopupGarage::SwitchData(int index) {
  if (UIVehicleListView* vehicles = vehicleListView.get()) {
    if (index == 0) {
      ::VehicleDatas* catalogue = DataManager::VehicleDatas();
      vehicles->InitData(catalogue ? &catalogue->list : nullptr);
      vehicles->SetActive(true);
      const VehicleBase* current = CurrentVehicle();
      // Cards exist only after InitData, so the current one is chosen after it. Vehicles are
      // matched by address, which works because the cards' items and the current vehicle come from
      // the same catalogue.
      vehicles->set_current(CardWhere(*vehicles, [current](const VehicleBase& v) { return &v == current; }));
      // Opening the vehicle tab also puts the wheel and paint carousels back on what the vehicle
      // uses, dropping any preview left there.
      ResetUnlocked();
    } else {
      vehicles->SetActive(false);
    }
  }
  ShowItems(wheelListView.get(), DataManager::WheelDatas, VehicleBase::kWheel, index == 1);
  // The paint carousel serves tab 2 and any further tab.
  ShowItems(painListView.get(), DataManager::PaintDatas, VehicleBase::kPaint, index >= 2);
}

template <class Carousel, class Catalogue>
void PopupGarage::ShowItems(Carousel* carousel, Catalogue* (*catalogue)(), const char* slotId, bool shown) {
  if (!carousel) return;
  if (!shown) {
    carousel->SetActive(false);
    return;
  }
  Catalogue* items = catalogue();
  carousel->InitData(items ? &items->list : nullptr);
  carousel->SetActive(true);
  // The scroll selects the card again when it finishes. The direct selection below covers the time
  // until then, and also the case of no item in use, where the scroll returns early and the first
  // card is taken.
  ScrollToItemInUse(*carousel, catalogue, slotId, {});
  const std::string inUse = InUse(slotId);
  carousel->set_current(CardWhere(*carousel, [&inUse](const auto& item) { return item.name == inUse; }));
}

void PopupGarage::ResetUnlocked() {
  if (UIVehicleListView* vehicles = vehicleListView.get()) {
    const VehicleBase* current = CurrentVehicle();
    vehicles->set_current(CardWhere(*vehicles, [current](const VehicleBase& v) { return &v == current; }));
  }
  // The wheel and paint names are read after the vehicle step, so they belong to whichever vehicle
  // is current by then.
  const std::string wheel = InUse(VehicleBase::kWheel);
  if (UIWheelListView* wheels = wheelListView.get())
    wheels->set_current(CardWhere(*wheels, [&wheel](const WheelBase& w) { return w.name == wheel; }));
  const std::string paint = InUse(VehicleBase::kPaint);
  if (UIPaintListView* paints = painListView.get())
    paints->set_current(CardWhere(*paints, [&paint](const PaintBase& p) { return p.name == paint; }));
}

void PopupGarage::InitData() {
  // Unlike the tab switch, which passes a null list, a missing catalogue here leaves the
  // carousel's content untouched.
  if (UIVehicleListView* vehicles = vehicleListView.get())
    if (::VehicleDatas* catalogue = DataManager::VehicleDatas()) vehicles->InitData(&catalogue->list);
  if (UIWheelListView* wheels = wheelListView.get())
    if (::WheelDatas* catalogue = DataManager::WheelDatas()) wheels->InitData(&catalogue->list);
  if (UIPaintListView* paints = painListView.get())
    if (::PaintDatas* catalogue = DataManager::PaintDatas()) paints->InitData(&catalogue->list);
}

void PopupGarage::CleanData() {
  if (UIVehicleListView* vehicles = vehicleListView.get()) vehicles->CleanData();
  if (UIWheelListView* wheels = wheelListView.get()) wheels->CleanData();
  if (UIPaintListView* paints = painListView.get()) paints->CleanData();
}

// ---- the vehicle carousel ----

void PopupGarage::WireVehicles() {
  UIVehicleListView* carousel = vehicleListView.get();
  if (!carousel) return;
  carousel->OnCurrentChanged.Add(this, &PopupGarage::OnVehicleCardChanged);
  VehicleDatas::OnChanged().Add(this, [carousel = engine::Ref<UIVehicleListView>(carousel)](VehicleBase*) {
    // A hidden carousel ignores the change, because SwitchData fills it again when its tab opens.
    if (UIVehicleListView* c = carousel.get(); c && c->gameObject()->activeInHierarchy()) c->FillData(false);
  }, this);
  // The game state changes only in the scroll's completion callback, so the chosen vehicle comes
  // into place first.
  OnClick(carousel->buttonSelect, [carousel] { carousel->ScrollToCurrrent([] { GameStateManager::Init(); }); }, this);
  OnClick(carousel->buttonLock, [carousel] { carousel->ScrollToCurrrent({}); }, this);
  OnClick(carousel->buttonBuySoft, [this, carousel] {
    // The card is read at the moment of the click, so the purchase concerns the vehicle then
    // current and not the one present at wiring.
    UISelectVehicle* card = carousel->current();
    if (card && card->data()) BuyBySoft(*carousel, *card->data(), true);
  }, this);
  OnClick(carousel->buttonBuyAds, [this, carousel] {
    UISelectVehicle* card = carousel->current();
    if (card && card->data()) BuyByAds(*carousel, *card->data());
  }, this);
}

// An owned vehicle becomes the current one and is saved; any vehicle is then announced, so the
// showroom and the panels show it (an unowned one is only previewed).
void PopupGarage::OnVehicleCardChanged(UISelectVehicle* card) {
  VehicleBase* vehicle = card ? card->data() : nullptr;
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicle || !vehicles) return;
  if (vehicle->isOwner) {
    // The current vehicle is set before the announcement below, because listeners such as the
    // repair button's check compare the showroom car with it.
    vehicles->set_current(vehicle);
    DataManager::Save();
  }
  vehicles->SetChanged(vehicle);
}

// ---- purchases ----

template <class Item>
void PopupGarage::BuyBySoft(UIItemCarousel& carousel, Item& item, bool toast) {
  if (!ForSale(item)) return;
  // A balance equal to the price is enough: 500 buys an item at 500, and 499 does not.
  if (CurrencyManager::TotalSoft() < item.price) {
    not_enough_currency::Tell(CurrencyType::Soft, toast);
    return;
  }
  // The charge comes before Own, so the save made inside Own follows both the payment and the new
  // ownership.
  CurrencyManager::AddSoft(-item.price, "buy_" + item.id, nullptr, nullptr, true);
  Own(item);
  Refill(carousel);
}

template <class Item>
void PopupGarage::BuyByAds(UIItemCarousel& carousel, Item& item) {
  if (!ForSale(item)) return;
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) return;
  // The item is the one the request was made for, whatever card is current when the video ends.
  video->Show(
      [self = engine::Ref<PopupGarage>(this), owner = engine::Ref<UIItemCarousel>(&carousel),
       item = &item](RewardedVideo::Outcome outcome) {
        // The garage or the carousel may be gone when the video ends, so both are looked up again.
        // The item is a plain pointer, so its catalogue must keep it in place until then.
        PopupGarage* garage = self.get();
        UIItemCarousel* c = owner.get();
        if (outcome != RewardedVideo::Outcome::Success || !garage || !c) return;
        ++item->isOwnerPay;
        // For items bought with videos the price is a number of videos. At a price of 3, the first
        // two successes only raise the count and the third makes the item the player's.
        if (item->isOwnerPay >= item->price) garage->Own(*item);
        Refill(*c);
      },
      carousel.name(), item.id);
}

void PopupGarage::Own(VehicleBase& vehicle) { OwnVehicle(vehicle); }
void PopupGarage::Own(WheelBase& wheel) {
  // The flags must be set before OnItemChanged, which puts the item on the vehicle and saves only
  // if it is owned.
  wheel.isOwner = wheel.isUnlocked = true;
  OnItemChanged(&wheel, VehicleBase::kWheel, DataManager::WheelDatas());
}
void PopupGarage::Own(PaintBase& paint) {
  paint.isOwner = paint.isUnlocked = true;
  OnItemChanged(&paint, VehicleBase::kPaint, DataManager::PaintDatas());
}

// ---- the wheel and paint carousels ----

template <class Carousel, class Catalogue>
void PopupGarage::WireItems(Carousel* carousel, Catalogue* (*catalogue)(), const char* slotId, bool toastOnShortfall) {
  if (!carousel) return;
  using Item = std::remove_pointer_t<decltype(carousel->current()->data())>;
  carousel->OnCurrentChanged.Add(this, [this, catalogue, slotId](Item* item) {
    OnItemChanged(item, slotId, catalogue());
  }, this);
  Catalogue::OnChanged().Add(this, [c = engine::Ref<Carousel>(carousel)](Item*) {
    if (Carousel* shown = c.get(); shown && shown->gameObject()->activeInHierarchy()) shown->FillData();
  }, this);
  // Selecting a wheel or paint needs no further store, since an owned one was applied when its
  // card became current; the button just returns to the vehicle tab.
  OnClick(carousel->buttonSelect, [] { SetTab(0); }, this);
  // A locked item cannot be kept, so the button leads back from the preview to the item the
  // vehicle uses.
  OnClick(carousel->buttonLock, [this, carousel, catalogue, slotId] {
    ScrollToItemInUse(*carousel, catalogue, slotId, {});
  }, this);
  OnClick(carousel->buttonBuySoft, [this, carousel, toastOnShortfall] {
    auto* card = carousel->current();
    if (card && card->data()) BuyBySoft(*carousel, *card->data(), toastOnShortfall);
  }, this);
  OnClick(carousel->buttonBuyAds, [this, carousel] {
    auto* card = carousel->current();
    if (card && card->data()) BuyByAds(*carousel, *card->data());
  }, this);
}

// An owned wheel or paint goes on the current vehicle and is saved; any item is then announced, so
// the showroom car shows it.
template <class Item, class Catalogue>
void PopupGarage::OnItemChanged(Item* item, const char* slotId, Catalogue* catalogue) {
  // Without an item or a catalogue nothing is stored or announced, so the showroom keeps what it
  // shows.
  if (!item || !catalogue) return;
  if (item->isOwner) {
    if (VehicleBase* vehicle = CurrentVehicle()) vehicle->SetSpecialItem(slotId, item->name);
    DataManager::Save();
  }
  catalogue->SetChanged(item);
}

template <class Carousel, class Catalogue>
void PopupGarage::ScrollToItemInUse(Carousel& carousel, Catalogue* (*catalogue)(), const char* slotId, Action onDone) {
  Catalogue* items = catalogue();
  auto* item = items ? items->GetByname(InUse(slotId)) : nullptr;
  // With no item in use there is nowhere to scroll, and `onDone` is not run in that case.
  if (!item) return;
  // The index is the item's distance from the start of the list, so the third item gives 2. This
  // needs GetByname to return an element of that same list, and the cards to follow its order.
  const int position = static_cast<int>(item - items->list.data());
  carousel.ScrollToIndex(position, [c = engine::Ref<Carousel>(&carousel), position, onDone = std::move(onDone)] {
    Carousel* shown = c.get();
    if (!shown) return;
    const auto& cards = shown->cards();
    // The carousel may have been refilled during the scroll. Position 5 with only four cards left
    // selects nothing, yet `onDone` still runs.
    if (position < static_cast<int>(cards.size()))
      if (auto* card = static_cast<decltype(shown->current())>(cards[static_cast<std::size_t>(position)].get())) {
        shown->set_current(card);
        card->SetAnimation(true);
      }
    if (onDone) onDone();
  });
}

// ---- the showroom car's repair ----

void PopupGarage::OnCarChanged(PlayerControllerBase* controller) {
  // The old car is released before the new one is stored; otherwise its repair would still be
  // handled here, and the same car reported twice would be subscribed twice.
  if (PlayerControllerBase* old = currentController()) old->OnCarRepaired.Remove(this, &PopupGarage::OnCarRepaired);
  currentController_ = controller;
  // The repair button serves the current vehicle only, never a preview.
  if (engine::ui::Button* button = repairButton.get())
    button->gameObject()->SetActive(ShowsCurrentVehicle(controller) && controller->statistics.hpPercent() < kRepairButtonBelowHp);
  if (controller) controller->OnCarRepaired.Add(this, &PopupGarage::OnCarRepaired);
}

void PopupGarage::ShowCrashUp(Action onRepaired) {
  // Each request replaces the stored callback, even with an empty one, so a repair never runs the
  // callback of an earlier request.
  onRepaired_ = std::move(onRepaired);
  if (currentController() && !ShowsCurrentVehicle(currentController())) ShowCurrentVehicle();
  // The car is read again because returning from a preview can replace it through OnCarChanged. If
  // the current vehicle's car is still not there, no dialog opens.
  PlayerControllerBase* car = currentController();
  if (!ShowsCurrentVehicle(car)) return;
  PopupCashedUp::Show(car, GameplayController::GetRepairPrice(car->statistics.hpPercent()), false, kRepairPlacement);
}

// Back from a preview to the current vehicle, in the carousels and on the turntable.
void PopupGarage::ShowCurrentVehicle() {
  ResetUnlocked();
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  // Resetting the cards may already have brought the right car back, so the vehicle is announced
  // only if the showroom still shows another one.
  if (vehicles && !ShowsCurrentVehicle(currentController())) vehicles->SetChanged(vehicles->current());
  if (UIVehicleListView* carousel = vehicleListView.get(); carousel && carousel->gameObject()->activeInHierarchy())
    carousel->ScrollToCurrrent({});
}

void PopupGarage::OnCarRepaired(int /*health*/) {
  if (engine::ui::Button* button = repairButton.get()) button->gameObject()->SetActive(false);
  // The saved damage is cleared under the model's prefab id, which equals the vehicle id that
  // GetCurrentCarHPPercent uses to read it.
  if (PlayerControllerBase* car = currentController()) CarDamageSaver::Clear(car->prefabId);
  if (onRepaired_) {
    // The callback runs from a copy, because it may call ShowRepair again and so replace
    // onRepaired_ while it is still running.
    const Action then = onRepaired_;
    then();
  }
}
