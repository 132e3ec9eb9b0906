#pragma once
// The garage's screens as a recording fake: the first-vehicle choice and the repair keep their
// done actions for the test to run.
#include <string>
#include <vector>

#include "gameplay/GarageScreens.hpp"

namespace tarmac::test {

class FakeGarage : public GarageScreens {
 public:
  bool FirstVehicleChosen() override { return chosen; }
  void ShowFirstVehicleChoice(Action onDone) override { choice = std::move(onDone); }
  float CurrentCarHPPercent() override { return hp; }
  void ShowRepair(Action onRepaired) override { repair = std::move(onRepaired); }
  void HideScreens() override { calls.push_back("hide screens"); }
  void ShowStageLevel() override { calls.push_back("level list"); }

  bool chosen = true;
  float hp = 1.0f;
  Action choice;
  Action repair;
  std::vector<std::string> calls;
};

}  // namespace tarmac::test
