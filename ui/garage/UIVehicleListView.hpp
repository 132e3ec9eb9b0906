#pragma once
// The garage's vehicle carousel: the shared carousel mechanics over the vehicle catalogue's list,
// with the newly current card itself announced through OnCurrentChanged, a refill that can scroll
// back to the current vehicle, and a scroll whose end makes current the card of that index.
#include <vector>

#include "engine/core/Event.hpp"
#include "ui/garage/UIItemCarousel.hpp"

class UISelectVehicle;
class VehicleBase;

class UIVehicleListView : public UIItemCarousel {
 public:
  using QuorraEvent = engine::Event<UISelectVehicle*>;

  std::vector<VehicleBase>* list = nullptr;
  // Raised with the newly current card.
  QuorraEvent OnCurrentChanged;

  // The play button is the carousel's first action button.
  engine::ui::Button* buttonPlay() const { return buttonSelect.get(); }

  UISelectVehicle* current() const;
  void set_current(UISelectVehicle* card);

  // As UIItemBaseListView::InitData; every new card is also activated.
  void InitData(std::vector<VehicleBase>* vehicles);
  void OnVehicleSelected(UISelectItemCard* selected);
  // Every card refills; with `scrollToCurrent` the carousel then scrolls to the current vehicle.
  void FillData(bool scrollToCurrent);
  // Scrolls to the catalogue's current vehicle (nothing without one); on arrival its card becomes
  // current, then `onDone` runs.
  void ScrollToCurrrent(Action onDone);

 protected:
  void FillData() override { FillData(true); }
  void AnnounceCurrent(UISelectItemCard* card) override;
  void OnScrollCompleted(int index, const Action& onDone) override;
};
