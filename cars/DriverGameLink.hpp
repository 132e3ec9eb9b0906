#pragma once
// What the driver component asks of the game above the cars layer: the racing manager's clock and
// quest zones, the gameplay controller's slow motion, result check and repair popup, the free-roam
// level map's reset points and the fly-distance counter. The gameplay layer implements
// it and the composition root wires it (framework/Wiring.hpp); unwired, each call falls back as
// noted: a car without a game around it still drives, takes damage and teleports in place.
#include "engine/math/Vector.hpp"

class PlayerControllerBase;

namespace engine {
class Transform;
}

class DriverGameLink {
 public:
  virtual ~DriverGameLink() = default;

  // The race clock, seconds (0 unwired).
  virtual float raceTime() const = 0;
  // Shows or hides every quest zone.
  virtual void ActiveQuestZones(bool active) = 0;
  // Slows the game to `scale` for `seconds`.
  virtual void DoTimeSlow(float scale, float seconds) = 0;
  // Ends the mission as failed or complete by the gameplay's own rules.
  virtual void CheckResultFailed() = 0;
  // The free-roam map's reset point closest to `position` within the height limit (none unwired:
  // the car stays where it is).
  virtual engine::Transform* ClosestResetPoint(engine::Vector3 position, float heightLimit) = 0;
  // Stops the player's fly-distance counter.
  virtual void StopFlyDistance() = 0;
  // The repair popup: whether it shows, and opening it for the car at the price of its health fraction.
  virtual bool RepairPopupShowing() const = 0;
  virtual void ShowRepairPopup(PlayerControllerBase& car, float hpPercent) = 0;
};
