// The first time trial played through: the player takes the offer, drives the mission's route
// through its gates to the finish, and the result is first place with the level's full reward.
#include "tests/e2e/MissionRun.hpp"

#include "gameplay/QuestController.hpp"
#include "gameplay/QuestMap.hpp"

namespace tarmac::test {
namespace {

std::vector<engine::Vector3> RouteOf(const PlayerControllerBase& car) {
  std::vector<engine::Vector3> path;
  const auto* quests = dynamic_cast<const QuestController*>(car.questController());
  const QuestMap* map = quests ? quests->questMap.get() : nullptr;
  if (map && map->WayPoint)
    for (const auto& point : map->WayPoint->points) path.push_back(point->position());
  return path;
}

TEST_F(MissionRun, ATimeTrialDrivenThroughItsGatesEndsFirstWithTheFullReward) {
  StartMission("stage_trial");
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<engine::Vector3> route = RouteOf(*car);
  ASSERT_GE(route.size(), 2u) << "the mission map has its route";
  EXPECT_LT(engine::Vector3::Distance(car->transform()->position(), route.front()), 2.0f) << "the car starts on it";

  PathPilot pilot(route, 60.0f, false);
  DriveToResult(pilot, 80.0f);

  ExpectFirstPlace(GameMode::Trial, "TIME TRIAL");
  NextBackToFreeRoam();
}

}  // namespace
}  // namespace tarmac::test
