// The mega ramp played through: the player takes the offer, runs up the ramp at speed, flies, lands
// on the pad and brakes to rest on it; the result is first place with the level's full reward.
#include "tests/e2e/MissionRun.hpp"

#include <cmath>

namespace tarmac::test {
namespace {

TEST_F(MissionRun, AMegaRampJumpLandedOnThePadEndsFirstWithTheFullReward) {
  StartMission("stage_megaramp");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_LT(engine::Vector3::Distance(car->transform()->position(), {250.0f, 0.0f, 300.0f}), 1.0f) << "at the start";

  // Up the ramp (its top edge at z 190, 4 m up), then straight on to rest on the pad beyond.
  PathPilot pilot({{250, 0, 300}, {250, 0, 215}, {250, 0, 190}, {250, 0, 118}}, 85.0f, true);
  float highest = 0.0f;
  for (int i = 0; i < 60 * 40 && !announced; ++i) {
    pilot.Drive(*car);
    Step();
    highest = std::fmax(highest, car->transform()->position().y);
  }
  EXPECT_GT(highest, 4.0f) << "the car flew off the ramp";
  ExpectFirstPlace(GameMode::Megaramp, "MEGA RAMP");
  NextBackToFreeRoam();
}

}  // namespace
}  // namespace tarmac::test
