// The parking mission played through: the player takes the offer, drives down the street between
// the cones and stops in the bay facing along it; after the bay's count-down the result is first
// place with the level's full reward.
#include "tests/e2e/MissionRun.hpp"

namespace tarmac::test {
namespace {

TEST_F(MissionRun, ACarParkedInTheBayEndsFirstWithTheFullReward) {
  StartMission("stage_parking");
  ASSERT_FALSE(HasFatalFailure());
  PathPilot pilot({{-140, 0, 320}, {-90, 0, 320}}, 30.0f, true);
  DriveToResult(pilot, 40.0f);
  ExpectFirstPlace(GameMode::Parking, "CAR PARKING");
  EXPECT_NEAR(car->transform()->position().x, -90.0f, 2.0f) << "at rest in the bay";
  NextBackToFreeRoam();
}

}  // namespace
}  // namespace tarmac::test
