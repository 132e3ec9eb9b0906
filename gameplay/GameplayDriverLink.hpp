#pragma once
// The gameplay's side of what a driver component asks of the game: the racing manager's clock and
// quest zones, the controller's slow motion, the free-roam map's reset points and the fly-distance
// counter. The repair popup belongs to the interface: here it never shows, and the composition root's
// link (content/GameWiring.cpp) opens the interface's.
#include "cars/DriverGameLink.hpp"

class GameplayDriverLink : public DriverGameLink {
 public:
  float raceTime() const override;
  void ActiveQuestZones(bool active) override;
  void DoTimeSlow(float scale, float seconds) override;
  void CheckResultFailed() override;
  engine::Transform* ClosestResetPoint(engine::Vector3 position, float heightLimit) override;
  void StopFlyDistance() override;
  bool RepairPopupShowing() const override { return false; }
  void ShowRepairPopup(PlayerControllerBase&, float) override {}
};
