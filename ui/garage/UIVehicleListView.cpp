/*
 * Adapts the shared carousel to vehicles. InitData builds the cards, a tap or the end of a scroll
 * changes the current card, and AnnounceCurrent raises the public event with the card as its
 * vehicle type. The static casts rely on the cards being built here as UISelectVehicle.
 */
#include "ui/garage/UIVehicleListView.hpp"

#include "data/DataManager.hpp"
#include "data/VehicleBase.hpp"
#include "data/VehicleDatas.hpp"
#include "ui/garage/UISelectVehicle.hpp"

UISelectVehicle* UIVehicleListView::current() const { return static_cast<UISelectVehicle*>(currentCard()); }

void UIVehicleListView::set_current(UISelectVehicle* card) { SetCurrentCard(card); }

void UIVehicleListView::InitData(std::vector<VehicleBase>* vehicles) {
  if (BuiltFrom(vehicles)) return;
  list = vehicles;
  // A null list is stored but builds no cards.
  if (vehicles) BuildCards<UISelectVehicle>(*vehicles, this, &UIVehicleListView::OnVehicleSelected, true);
}

void UIVehicleListView::OnVehicleSelected(UISelectItemCard* selected) {
  // A null card or one of another type is ignored.
  if (auto* card = dynamic_cast<UISelectVehicle*>(selected)) set_current(card);
}

void UIVehicleListView::FillData(bool scrollToCurrent) {
  for (const engine::Ref<UISelectItemCard>& card : cards())
    if (UISelectItemCard* c = card.get()) c->Fill();
  if (scrollToCurrent) ScrollToCurrrent({});
}

void UIVehicleListView::ScrollToCurrrent(Action onDone) {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  const VehicleBase* vehicle = vehicles ? vehicles->current() : nullptr;
  // Without a current vehicle there is no scroll, and `onDone` is not called.
  if (vehicle) ScrollToIndex(vehicle->index, std::move(onDone));
}

void UIVehicleListView::AnnounceCurrent(UISelectItemCard* card) {
  OnCurrentChanged.Invoke(static_cast<UISelectVehicle*>(card));
}

void UIVehicleListView::OnScrollCompleted(int index, const Action& onDone) {
  SetDragging(true);
  for (const engine::Ref<UISelectItemCard>& card : cards()) {
    auto* vehicleCard = static_cast<UISelectVehicle*>(card.get());
    // Compares the vehicle's own index, not the card's position in the list. When no card matches,
    // the current card stays as it was.
    if (vehicleCard && vehicleCard->data() && vehicleCard->data()->index == index) {
      set_current(vehicleCard);
      break;
    }
  }
  // Plays on whichever card is current now, matched or not. `onDone` runs last, after the current
  // card and the button have been updated.
  if (UISelectItemCard* now = currentCard()) now->SetAnimation(true);
  FillButton();
  if (onDone) onDone();
}
