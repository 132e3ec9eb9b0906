// The world challenges and the route guide in the default game, from its first scene: the player
// drives off the ramp south of the city and drifts down a street and is paid for the streaks; an
// accepted mission shows a route line along the streets to its target, gone once the mission is
// quit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "cars/RealtimePathFinding.hpp"
#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/render/LineRenderer.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/e2e/FreeRoamBoot.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

bool OnStreet(Vector3 p) {
  engine::NavMeshHit road;
  return engine::NavMesh::SamplePosition({p.x, 0.0f, p.z}, road, 1.0f, 1 << engine::NavMesh::RoadArea);
}

class CityChallenges : public FreeRoamBoot {
 protected:
  void SetUp() override {
    FreeRoamBoot::SetUp();
    if (HasFatalFailure()) return;
    soft = CurrencyManager::TotalSoft();
  }

  // The last value the statistic took before it last fell to 0.
  void Track(int id, float& streak) {
    car->statistics.RegisterListener(id, &streak, [&streak](float value) {
      if (value > 0.0f) streak = value;
    });
  }
  static vehicle::CarInputs& Inputs() { return *vehicle::InputManager::inputs(); }

  std::int32_t soft = 0;
};

TEST_F(CityChallenges, AJumpOffTheRampPaysTheAirTime) {
  // The street south from the junction at z 220 runs up the ramp at z 104.
  StandAt({0.0f, 0.3f, 226.0f}, 180.0f);
  float airTime = 0.0f;
  Track(PlayerStatisticsId::AIRTIME, airTime);
  Inputs().throttleInput = 1.0f;
  for (int i = 0; i < 900 && CurrencyManager::TotalSoft() == soft; ++i) Step();
  Inputs() = {};
  ASSERT_GT(airTime, 1.0f) << "a flight long enough to count";
  EXPECT_LT(airTime, 3.0f);
  EXPECT_EQ(CurrencyManager::TotalSoft() - soft, static_cast<std::int32_t>(airTime * 10.0f));
  EXPECT_LT(car->carTranform->position().z, 98.0f) << "past the ramp's lip";
}

TEST_F(CityChallenges, AHandbrakeTurnDownAStreetPaysTheDriftOnceItsGraceIsOver) {
  // The start street runs south from z 411 to the junction at z 220.
  StandAt({-50.0f, 0.3f, 405.0f}, 180.0f);
  float drifted = 0.0f;
  Track(PlayerStatisticsId::DRIFFDISTANCE, drifted);
  Inputs().throttleInput = 1.0f;
  while (car->carController->speed() < 70.0f && car->carTranform->position().z > 300.0f) Step();
  ASSERT_GE(car->carController->speed(), 70.0f);
  Inputs().throttleInput = 0.5f;
  Inputs().steerInput = 1.0f;
  Inputs().handbrakeInput = 1.0f;
  for (int i = 0; i < 60 && !car->carController->isDrifting(); ++i) Step();
  ASSERT_TRUE(car->carController->isDrifting());
  Step(20);
  Inputs() = {};
  Inputs().brakeInput = 1.0f;
  for (int i = 0; i < 600 && CurrencyManager::TotalSoft() == soft; ++i) Step();
  Inputs() = {};
  ASSERT_GT(drifted, 5.0f) << "a drift long enough to count";
  EXPECT_EQ(CurrencyManager::TotalSoft() - soft, static_cast<std::int32_t>(drifted));
}

TEST_F(CityChallenges, AMissionShowsARouteLineAlongTheStreetsToItsTarget) {
  StageLevel* level = nullptr;
  for (Stage& stage : DataManager::StageDatas()->list)
    if (stage.id == "stage_trial") level = &stage.levels.front();
  ASSERT_TRUE(level);
  const engine::Vector3 target = {66.0f, 0.0f, 420.0f};  // trial_01's finish, where its guide leads
  ASSERT_TRUE(car->RegisterQuest(*level));
  GameplayController::InitQuest(*level);
  for (int i = 0; i < 600 && GameplayController::instance()->currentState() != GameplayController::State::DoingQuest; ++i)
    Step();
  ASSERT_EQ(GameplayController::instance()->currentState(), GameplayController::State::DoingQuest);

  RealtimePathFinding* guide = RealtimePathFinding::instance();
  ASSERT_TRUE(guide);
  const engine::LineRenderer* line = guide->lineRenderer.get();
  ASSERT_TRUE(line && line->isVisible());
  std::vector<Vector3> points(static_cast<std::size_t>(line->positionCount()));
  line->GetPositions(points);
  ASSERT_GE(points.size(), 3u) << "round the corners of the blocks";
  EXPECT_LT(Vector3::Distance(points.front(), car->carTranform->position()), 2.0f) << "from the car";
  EXPECT_LT(std::hypot(points.back().x - target.x, points.back().z - target.z), 1.0f) << "to the target";
  for (std::size_t i = 1; i < points.size(); ++i)
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      const Vector3 p = Vector3::Lerp(points[i - 1], points[i], t);
      EXPECT_TRUE(OnStreet(p)) << "leg " << i << " at " << p.x << ", " << p.z;
    }

  GameplayController::SkipMission();
  Step();
  EXPECT_FALSE(line->isVisible()) << "the line goes with the mission";
}

}  // namespace
}  // namespace tarmac::test
