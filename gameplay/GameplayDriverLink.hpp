#pragma once
// The gameplay's side of what a driver component asks of the game: the racing manager's clock and
// quest zones, the controller's slow motion and the free-roam map's reset points. The result check,
// the fly-distance counter and the in-play repair popup are not part of this build yet: the check
// is logged, the counter is not there to stop, and the popup never shows.
#include "cars/DriverGameLink.hpp"

class GameplayDriverLink : public DriverGameLink {
 public:
  float raceTime() const override;
  void ActiveQuestZones(bool active) override;
  void DoTimeSlow(float scale, float seconds) override;
  void CheckResultFailed() override;
  engine::Transform* ClosestResetPoint(engine::Vector3 position, float heightLimit) override;
  void StopFlyDistance() override {}
  bool RepairPopupShowing() const override { return false; }
  void ShowRepairPopup(PlayerControllerBase&, float) override {}
};
