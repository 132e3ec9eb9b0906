// The leveled world challenges of the default city, from its first scene: the player's car is driven
// up the jump ramp and past the speed camera through its touch controls, and each success offers
// the reward of its level in the reward popup, once (the speed camera's after its screen flash).
#include <gtest/gtest.h>

#include <vector>

#include "cars/Player.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/GameSettings.hpp"
#include "tests/e2e/FreeRoamBoot.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class WorldChallenges : public FreeRoamBoot {
 protected:
  WorldChallenges() { declineOffers = true; }

  // One frame, keeping every reward the popup displays; the timed mission offers are declined.
  void Watch() {
    Frame();
    if (shown.empty() && engine::ui::UiDriver::IsVisible("InGameWidgets/SpeedCamera")) flashedFirst = true;
    const bool showing = UIMissionReward::isShow();
    if (showing && !wasShowing) {
      shown.push_back(UIMissionReward::instance()->rewardData());
      UIMissionReward::instance()->GetNormalReward();  // the player takes the plain reward
    }
    wasShowing = showing;
  }
  // Drives with `touch` held until the popup shows or `frames` pass; then brakes and watches the
  // popup for `after` frames more (past the zone's hidden period).
  void DriveThrough(vehicle::CarInputs touch, int frames, int after) {
    for (int i = 0; i < frames && shown.empty(); ++i) {
      *vehicle::InputManager::inputs() = touch;
      Watch();
    }
    *vehicle::InputManager::inputs() = {};
    vehicle::InputManager::inputs()->brakeInput = 1.0f;
    for (int i = 0; i < after; ++i) Watch();
    *vehicle::InputManager::inputs() = {};
  }
  static vehicle::CarInputs Throttle() {
    vehicle::CarInputs touch;
    touch.throttleInput = 1.0f;
    return touch;
  }

  std::vector<UIMissionReward::Reward> shown;
  bool wasShowing = false;
  bool flashedFirst = false;  // the speed camera's flash was up before any reward showed
};

TEST_F(WorldChallenges, AJumpOffTheRampBeyondItsTargetOffersTheLevelsRewardOnce) {
  // The street south from the junction at z 220 runs up the ramp at z 104.
  StandAt({0.0f, 0.3f, 226.0f}, 180.0f);
  DriveThrough(Throttle(), 900, 60 * 14);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, GameMode::JumpDistance);
  EXPECT_GE(shown[0].questValue, 35.0f);
  EXPECT_EQ(shown[0].targetValue, 35.0f);
  EXPECT_EQ(shown[0].reward, 120) << "the reward of jumpx_1";
  EXPECT_EQ(shown[0].unit, "M");
  EXPECT_FALSE(flashedFirst) << "a jump has no flash";
  const auto level = [] { return GameSettings::Get(SettingsKeys::ChallengeLevel("zone_jumpx_1")); };
  for (int i = 0; i < 60 * 60 && level() == 0; ++i) Watch();
  EXPECT_EQ(level(), 1) << "the next level once the ramp shows again";
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(WorldChallenges, PassingTheSpeedCameraAboveItsTargetOffersTheLevelsRewardOnce) {
  // The north street runs east along z 420; the camera stands at x 100.
  StandAt({-140.0f, 0.3f, 420.0f}, 90.0f);
  DriveThrough(Throttle(), 900, 60 * 14);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, GameMode::SpeedCapture);
  EXPECT_GE(shown[0].questValue, 100.0f);
  EXPECT_EQ(shown[0].targetValue, 100.0f);
  EXPECT_EQ(shown[0].reward, 100) << "the reward of speed_1";
  EXPECT_EQ(shown[0].unit, "KMH");
  EXPECT_TRUE(flashedFirst);
  EXPECT_FALSE(engine::ui::UiDriver::IsVisible("InGameWidgets/SpeedCamera"));
}

}  // namespace
}  // namespace tarmac::test
