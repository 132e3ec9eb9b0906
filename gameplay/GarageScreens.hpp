#pragma once
// The garage's interface as the app flow sees it: the first-vehicle choice, the repair of the
// showroom car, the level list and the open panels. The interface implements it and the composition
// root wires it (framework/Wiring.hpp). Unwired, the choice counts as made, the showroom car as
// whole, and there is no level list nor panel to hide.
#include <functional>

class GarageScreens {
 public:
  using Action = std::function<void()>;

  virtual ~GarageScreens() = default;
  // The first-vehicle choice is switched off in the configuration or was already made.
  virtual bool FirstVehicleChosen() = 0;
  // Opens the first-vehicle choice; `onDone` runs once the player has chosen. Without the popup
  // nothing happens and `onDone` never runs.
  virtual void ShowFirstVehicleChoice(Action onDone) = 0;
  // The hit-point fraction (0 to 1) of the car shown in the showroom.
  virtual float CurrentCarHPPercent() = 0;
  // Opens the repair offer for the showroom car; `onRepaired` runs after a repair.
  virtual void ShowRepair(Action onRepaired) = 0;
  // Hides every popup, then every screen, that was ever shown.
  virtual void HideScreens() = 0;
  // Opens the level list.
  virtual void ShowStageLevel() = 0;
};
