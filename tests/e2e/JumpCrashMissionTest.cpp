// The jump crash played through: the player takes the offer, jumps off the ramp through the three
// points in the air and lands; with every point taken the result is first place (rank 2 less the
// last target reached) with the level's full reward.
#include "tests/e2e/MissionRun.hpp"

namespace tarmac::test {
namespace {

TEST_F(MissionRun, AJumpThroughAllThreePointsEndsFirstWithTheFullReward) {
  StartMission("stage_jumpcrash");
  ASSERT_FALSE(HasFatalFailure());
  PathPilot pilot({{-250, 0, 580}, {-250, 0, 490}, {-250, 0, 400}}, 85.0f, false);
  DriveToResult(pilot, 40.0f);
  ExpectFirstPlace(GameMode::JumpCrash, "JUMP CRASH");
  NextBackToFreeRoam();
}

}  // namespace
}  // namespace tarmac::test
