/*
 * Checks how a car's progress along a route is tracked. Init picks the route point nearest the
 * car, and each call to the component's own Step moves the travelled distance toward the car and
 * derives the current point, the target ahead and whether the car faces the right way. Tests place
 * a car, call Init, move its transform by hand and pass Step a chosen time, so the engine itself
 * need not run. Checkpoints and laps are counted separately, through CollectCheckpoint, but also
 * require a running route.
 */
#include "cars/PathStatistics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class PathStatisticsTest : public EngineTest {
 protected:
  // A car without a body (standing still) at `at`, facing +z.
  PathStatistics* Car(Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->transform()->set_position(at);
    return go->AddComponent<PathStatistics>();
  }
};

TEST_F(PathStatisticsTest, InitStartsFromTheNearestRoutePoint) {
  WayPointContainer* route = StraightRoute();
  // The car stands 1 m beside the route, which runs along z, so its nearest point is at distance
  // 70.
  PathStatistics* car = Car({1, 0, 70});
  car->Init(route);
  EXPECT_TRUE(car->run());
  EXPECT_EQ(car->pointContainer(), route);
  EXPECT_FLOAT_EQ(car->currentDistance(), 70.0f);
  EXPECT_EQ(car->lap(), 0);
  // The lane offset and its countdown are random, so only their limits are checked: a whole number
  // from -3 to 3, and 5 to 10 seconds.
  EXPECT_EQ(car->offsetFollow(), std::round(car->offsetFollow()));
  EXPECT_LE(std::fabs(car->offsetFollow()), 3.0f);
  EXPECT_GE(car->timeToChangeOffset(), 5.0f);
  EXPECT_LE(car->timeToChangeOffset(), 10.0f);
}

TEST_F(PathStatisticsTest, WithoutAUsableRouteTrackingStaysOff) {
  PathStatistics* car = Car({0, 0, 0});
  car->Init(nullptr);
  EXPECT_FALSE(car->run());
  // Without a route the switch has no effect, so run() being true implies that there is one to
  // follow.
  car->set_run(true);
  EXPECT_FALSE(car->run());
  // Two points in the same place give a route of length zero, which would break the division in
  // pathProcess.
  car->Init(MakeRoute({{3, 0, 3}, {3, 0, 3}}, true));
  EXPECT_FALSE(car->run());
  EXPECT_EQ(car->pointContainer(), nullptr);
  EXPECT_TRUE(log->Contains("PathStatistics: route \"Route\" has fewer than two points or no length; not tracking it"));
  car->Step(0.1f);  // nothing to divide by
  EXPECT_EQ(car->pathProcess(), 0.0f);
}

TEST_F(PathStatisticsTest, StopAndRunOffForgetTheRoute) {
  PathStatistics* car = Car({0, 0, 10});
  car->Init(StraightRoute());
  car->Stop();
  EXPECT_FALSE(car->run());
  EXPECT_EQ(car->pointContainer(), nullptr);
  // Stop drops the route as well, so tracking cannot be resumed this way and needs a new Init.
  car->set_run(true);
  EXPECT_FALSE(car->run());
}

TEST_F(PathStatisticsTest, AStandingCarBehindItsPointAdvancesInHalfMetres) {
  PathStatistics* car = Car({0, 0, 60});
  car->Init(StraightRoute());
  ASSERT_FLOAT_EQ(car->currentDistance(), 60.0f);
  car->transform()->set_position({0, 0, 63.2f});
  car->Step(0.02f);
  // 60 + 7 × 0.5: the first point level with or ahead of the car.
  EXPECT_FLOAT_EQ(car->currentDistance(), 63.5f);
  EXPECT_NEAR(car->currentPoint().position.z, 63.5f, 1e-3f);
  EXPECT_NEAR(car->pathProcess(), 63.5f / 150.0f, 1e-6f);
  // The target lies 20 m beyond the current distance, 63.5 + 20 = 83.5, and is shifted sideways by
  // the lane offset, which on this route is plain x.
  EXPECT_NEAR(car->targetPoint().position.z, 83.5f, 1e-3f);
  EXPECT_NEAR(car->targetPoint().position.x, car->offsetFollow(), 1e-3f);
  EXPECT_NEAR(car->distanceToTarget(), car->dirToTargetPoint().magnitude(), 1e-4f);
}

TEST_F(PathStatisticsTest, ATurnedCarLosesHalfItsGapAndDrivesTheWrongWay) {
  PathStatistics* car = Car({0, 0, 80});
  car->Init(StraightRoute());
  car->transform()->SetPositionAndRotation({0, 0, 70}, engine::Quaternion::Euler(0, 180, 0));
  car->Step(0.02f);
  EXPECT_FALSE(car->rightWay());
  // The car is 10 m behind its progress of 80 and faces backwards, so half the gap is taken off:
  // 80 - 5 = 75. The target follows at 75 + 20 = 95.
  EXPECT_FLOAT_EQ(car->currentDistance(), 75.0f);
  EXPECT_NEAR(car->targetPoint().position.z, 95.0f, 1e-3f);
  // Facing along the route again.
  car->transform()->set_rotation(engine::Quaternion::identity());
  car->Step(0.02f);
  EXPECT_TRUE(car->rightWay());
}

TEST_F(PathStatisticsTest, OnAnOpenRouteTheProgressStopsAtTheEnd) {
  PathStatistics* car = Car({0, 0, 140});
  car->Init(StraightRoute());
  // Far beyond the end of the 150 m route, the distance has to stop at the route's length and not
  // wrap as it would on a loop.
  car->transform()->set_position({0, 0, 400});
  car->Step(0.02f);
  EXPECT_FLOAT_EQ(car->currentDistance(), 150.0f);
  EXPECT_FLOAT_EQ(car->pathProcess(), 1.0f);
}

TEST_F(PathStatisticsTest, OnALoopTheProgressFollowsTheCarRoundACorner) {
  PathStatistics* car = Car({0, 0, 0});
  car->Init(SquareLoop());
  // The car moves in steps of 10 m so that progress can follow it round the corner at (100, 0, 0).
  // It covers 200 m in all, and the limits below leave room for progress to trail or lead a
  // little.
  for (float x = 10.0f; x <= 100.0f; x += 10.0f) {
    car->transform()->set_position({x, 0, 0});
    car->Step(0.02f);
  }
  for (float z = 10.0f; z <= 100.0f; z += 10.0f) {
    car->transform()->set_position({100, 0, z});
    car->Step(0.02f);
  }
  EXPECT_GT(car->currentDistance(), 190.0f);
  EXPECT_LT(car->currentDistance(), 215.0f);
}

TEST_F(PathStatisticsTest, LaneOffsetsAreWholeMetresChangedEveryFiveToTenSeconds) {
  PathStatistics* car = Car({0, 0, 10});
  car->Init(StraightRoute());
  std::set<float> seen;
  // With 300 draws it is very unlikely that one of the seven offsets never comes up, so the exact
  // set can be compared.
  for (int i = 0; i < 300; ++i) {
    car->Step(10.0f);  // every step outlasts the countdown
    seen.insert(car->offsetFollow());
    EXPECT_GE(car->timeToChangeOffset(), 5.0f);
    EXPECT_LE(car->timeToChangeOffset(), 10.0f);
  }
  EXPECT_EQ(seen, (std::set<float>{-3, -2, -1, 0, 1, 2, 3}));
  const float held = car->offsetFollow();
  const float left = car->timeToChangeOffset();
  // This stops half a second before the countdown ends, so the offset must not change yet.
  car->Step(left - 0.5f);
  EXPECT_EQ(car->offsetFollow(), held);
}

// A checkpoint whose index, successor and end flag the test sets directly; the last gate keeps an
// empty successor.
class Gate : public RouteCheckpoint {
 public:
  int index = 0;
  engine::Ref<Gate> next;
  bool end = false;
  int checkpointIndex() const override { return index; }
  RouteCheckpoint* nextCheckpoint() const override { return next.get(); }
  bool isEnd() const override { return end; }
};

TEST_F(PathStatisticsTest, CheckpointsCountOnlyInOrderAndTheEndCompletesALap) {
  Gate* gates[3];
  for (int i = 0; i < 3; ++i) {
    gates[i] = engine::GameObject::Create("Gate")->AddComponent<Gate>();
    gates[i]->index = i;
  }
  gates[0]->next = gates[1];
  gates[1]->next = gates[2];
  gates[2]->end = true;

  PathStatistics* car = Car({0, 0, 0});
  EXPECT_FALSE(car->CollectCheckpoint(gates[0]));  // not running
  car->Init(SquareLoop());
  struct Pass {
    int gate;
    bool taken;
    int lap;
  };
  // Gate 1 is refused because a lap starts at index 0. After gate 0, a repeat and a jump to 2 are
  // both refused, then 1 and 2 count and the end gate raises the lap to 1. The new lap again
  // refuses 1 and begins with 0, leaving the lap count unchanged.
  const Pass passes[] = {{1, false, 0}, {0, true, 0}, {0, false, 0}, {2, false, 0}, {1, true, 0},
                         {2, true, 1},  {1, false, 1}, {0, true, 1}};
  for (const Pass& pass : passes) {
    EXPECT_EQ(car->CollectCheckpoint(gates[pass.gate]), pass.taken) << "gate " << pass.gate;
    EXPECT_EQ(car->lap(), pass.lap);
  }
  EXPECT_EQ(car->currentCheckpoint(), gates[0]);
}

}  // namespace
}  // namespace tarmac::test
