/*
 * Checks a computer driver by calling its step functions directly with a chosen steer, speed or
 * time step and reading the throttle, brake, handbrake and steer fields they leave behind. Route
 * goals pass through two components: the bot is given the route, and the progress component has to
 * be stepped before the bot can use its target or its share of the route done. Feed is the last
 * stage, which hands those fields to the car. Most tests never run the physics, so speeds and
 * positions are whatever the test sets.
 */
#include "cars/CarBot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// A standard car at the origin facing +z with its route progress and computer driver, at rest:
// the driver's steps are run by hand with the speed given.
class CarBotTest : public VehicleTest {
 protected:
  // The ground comes before the car, and the progress component before the bot; the closing Step
  // runs their Start before a test uses them.
  void SetUp() override {
    Ground();
    car = Car();
    progress = car->gameObject()->AddComponent<PathStatistics>();
    bot = car->gameObject()->AddComponent<CarBot>();
    Step();  // Start
  }

  // On a straight route along +z, with the progress's target 20 m ahead.
  void OnRoute() {
    // The zero time step refreshes the target for the new route without letting any time pass.
    bot->SetBehaviorFollowPath(StraightRoute(250.0f));
    progress->Step(0.0f);
  }

  // Only the direction matters here: the driver gets its speed as a separate argument, in km/h,
  // while this velocity is a fixed 20 m/s.
  void Moving(float degreesOffRoute) {
    car->rigid()->set_velocity(engine::Quaternion::AngleAxis(degreesOffRoute, Vector3::up()) * Vector3{0, 0, 20});
  }

  vehicle::CarController* car = nullptr;
  PathStatistics* progress = nullptr;
  CarBot* bot = nullptr;
};

TEST_F(CarBotTest, SetUpHidesASteeringAgentAtTheFrontAxle) {
  engine::NavMeshAgent* agent = bot->navigator();
  ASSERT_NE(agent, nullptr);
  // The agent is off until the bot runs, and it never moves its own transform, since the car
  // carries it.
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(agent->updatePosition());
  EXPECT_EQ(agent->radius(), 1.0f);
  EXPECT_EQ(agent->speed(), 1.0f);
  EXPECT_NEAR(agent->transform()->localPosition().z, car->wheels[0].wheelTransform()->localPosition().z, 1e-5f);
  EXPECT_GT(agent->transform()->localPosition().z, 1.0f);
  EXPECT_TRUE(car->canControl);
  // Without a goal set it chases its designer target, here none.
  EXPECT_EQ(bot->behaviour, CarBot::Behaviour::ChaseTarget);
  bot->set_run(true);
  EXPECT_TRUE(agent->enabled());
  bot->set_run(false);
  EXPECT_FALSE(agent->enabled());
}

// One row of the pedal table: what the driver is told, and the three pedals expected from it.
struct RouteCase {
  const char* name;
  float speed;       // km/h
  float degreesOff;  // velocity against the direction to the target
  float n;           // navigation steer
  float throttle, brake, handbrake;
};

class RouteGoal : public CarBotTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteGoal, SetsThePedalsFromSpeedAndHeading) {
  const RouteCase& c = GetParam();
  OnRoute();
  Moving(c.degreesOff);
  // A top speed of 200 makes the rows easy to read as percentages.
  bot->maxSpeed = 200.0f;
  bot->FollowPath(c.n, c.speed);
  EXPECT_NEAR(bot->throttleInput, c.throttle, 1e-4f);
  EXPECT_NEAR(bot->brakeInput, c.brake, 1e-3f);
  EXPECT_NEAR(bot->handbrakeInput, c.handbrake, 1e-4f);
}

// Throttle fades from 1 at 90% of top speed to 0 at 100%, so 190 of 200 gives 0.5. Steering at
// speed takes its amount off the throttle and brakes with twice as much: 0.3 gives 0.7 and 0.6. At
// 40 km/h even a steer of 0.5 changes nothing. The brake is not held to 1 at this stage, as the 15
// shows.
INSTANTIATE_TEST_SUITE_P(Driver, RouteGoal,
                         ::testing::Values(RouteCase{"AtTopSpeed", 200, 0, 0, 0, 0, 0},
                                           RouteCase{"NinetyPercentOfTop", 180, 0, 0, 1, 0, 0},
                                           RouteCase{"NinetyFivePercentOfTop", 190, 0, 0, 0.5f, 0, 0},
                                           // dot 0.866 at 170 km/h: handbrake, and 0.75 × 20 more brake.
                                           RouteCase{"TurningFast", 170, 30, 0, 1, 15, 1},
                                           RouteCase{"SteeringFast", 160, 0, 0.3f, 0.7f, 0.6f, 0.6f},
                                           RouteCase{"SteeringSlow", 40, 0, 0.5f, 1, 0, 0}),
                         [](const ::testing::TestParamInfo<RouteCase>& row) { return std::string(row.param.name); });

TEST_F(CarBotTest, AtTheEndOfTheRouteItBrakes) {
  bot->SetBehaviorFollowPath(StraightRoute(10.0f));
  car->transform()->set_position({0, 0.05f, 45});
  // The car was moved by hand, so the progress has to be stepped before the bot can see that the
  // route is done.
  progress->Step(0.02f);
  ASSERT_GE(progress->pathProcess(), 1.0f);
  bot->FollowPath(0, 50);
  EXPECT_EQ(bot->brakeInput, 1.0f);
}

TEST_F(CarBotTest, OnALoopItDrivesEveryLapOfTheRaceBeforeBraking) {
  bot->SetBehaviorFollowPath(SquareLoop());
  bot->routeLaps = 2;
  progress->Step(0.0f);
  // Round the 100 m square once, in 10 m steps.
  const auto lap = [this] {
    const Vector3 corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {0, 0, 0}};
    // Four sides of ten steps make 40 positions, with the progress updated at each one so that it
    // follows the car round instead of meeting one large jump.
    for (int side = 0; side < 4; ++side)
      for (int step = 1; step <= 10; ++step) {
        car->transform()->set_position(Vector3::Lerp(corners[side], corners[side + 1], step / 10.0f));
        progress->Step(0.02f);
      }
  };
  lap();
  ASSERT_GE(progress->pathProcess(), 1.0f);
  // The upper bound matters as much as the lower: the next check only means something with the
  // first lap done and the second not.
  ASSERT_LT(progress->pathProcess(), 2.0f);
  bot->FollowPath(0, 50);
  EXPECT_EQ(bot->brakeInput, 0.0f) << "one lap of two";
  // Three laps are driven in all, which leaves a margin over the two the race needs.
  lap();
  lap();
  ASSERT_GE(progress->pathProcess(), 2.0f);
  bot->FollowPath(0, 50);
  EXPECT_EQ(bot->brakeInput, 1.0f);
}

TEST_F(CarBotTest, WithoutAGoalItStandsOnTheHandbrake) {
  bot->SetBehaviorFollowPath();
  // Set to full first, so that the zero afterwards shows the pedal being released and not merely
  // left alone.
  bot->throttleInput = 1.0f;
  bot->FollowPath(0.5f, 30);
  EXPECT_EQ(bot->throttleInput, 0.0f);
  EXPECT_EQ(bot->handbrakeInput, 1.0f);
  bot->throttleInput = 1.0f;
  bot->Chase(0.5f, 30);
  EXPECT_EQ(bot->handbrakeInput, 1.0f);
  EXPECT_EQ(bot->throttleInput, 0.0f);
  // Switched on, it stays where it stands and never backs up.
  bot->set_run(true);
  const Vector3 start = car->transform()->position();
  // At 0.02 s a step this is 6 s, well past the 2 s after which a pinned car backs up; standing
  // without a goal must not count as being stuck.
  for (int i = 0; i < 300; ++i) {
    Simulate(1);
    ASSERT_FALSE(bot->reversingNow) << i;
  }
  EXPECT_LT(Vector3::Distance(car->transform()->position(), start), 0.2f);
  EXPECT_EQ(car->handbrakeInput(), 1.0f);
}

TEST_F(CarBotTest, ChaseEasesOffWhenSteeringFastAndBeforeRammingASlowerCar) {
  vehicle::CarController* chased = Car({0, 0.05f, 2.5f});
  bot->SetBehaviorChaseTarget(chased->transform(), -1);
  // The sign of the steer is ignored: 0.4 to the left leaves 1 - 0.4 = 0.6 throttle and gives 2 x
  // 0.4 = 0.8 brake.
  bot->Chase(-0.4f, 60);
  EXPECT_NEAR(bot->throttleInput, 0.6f, 1e-5f);
  EXPECT_NEAR(bot->brakeInput, 0.8f, 1e-5f);
  EXPECT_EQ(bot->handbrakeInput, 0.0f);

  // Slowing down for the target is switched on only now, so the first call showed the effect of
  // steering alone. With no steer, the change here comes from the standing car 2.5 m ahead.
  bot->chaseSlowDown = true;
  bot->Chase(0, 30);
  EXPECT_NEAR(bot->throttleInput, 0.5f, 1e-3f);
  EXPECT_NEAR(bot->brakeInput, 1.0f, 1e-3f);
}

TEST_F(CarBotTest, ChaseAimsBesideTheTargetBySlot) {
  vehicle::CarController* chased = Car({20, 0.05f, 20});
  const Vector3 at = chased->transform()->position();
  const Vector3 right = chased->transform()->right();
  // Slot 1 aims 1.5 m to the target's right and slot 2 as far to its left, measured along the
  // target's own axis; 0 and -1 aim straight at it.
  const std::pair<int, Vector3> slots[] = {{1, at + right * 1.5f}, {2, at - right * 1.5f}, {0, at}, {-1, at}};
  for (const auto& [slot, aim] : slots) {
    bot->SetBehaviorChaseTarget(chased->transform(), slot);
    bot->Chase(0, 0);
    EXPECT_LT(Vector3::Distance(bot->targetPosition, aim), 1e-4f) << slot;
  }
}

TEST_F(CarBotTest, FollowingWithoutADistanceKeepsNoGap) {
  vehicle::CarController* followed = Car({0, 0.05f, 30});
  bot->SetBehaviorFollowForawrd(followed->transform());
  bot->followForward = false;
  // A gap measured as a share of this distance would divide by zero, so the pedals are checked to
  // be finite before their values.
  bot->followDistance = 0.0f;
  bot->FollowTargets(0, 20);
  EXPECT_TRUE(std::isfinite(bot->throttleInput) && std::isfinite(bot->brakeInput));
  EXPECT_EQ(bot->throttleInput, 1.0f);
  EXPECT_EQ(bot->brakeInput, 0.0f);
}

TEST_F(CarBotTest, APinnedCarBacksUpFromTwoToFourSeconds) {
  OnRoute();
  const float dt = 0.02f;
  int steps = 0;
  // Takes a time since the start, not a duration: the step count is kept between calls. Up to 1.9
  // s runs 95 steps, and the next call to 2.1 s adds only 10.
  auto runFor = [&](float seconds) {
    for (; steps < static_cast<int>(seconds / dt + 0.5f); ++steps) bot->CheckStuck(3.0f, dt);
  };
  runFor(1.9f);
  EXPECT_FALSE(bot->reversingNow);
  runFor(2.1f);
  EXPECT_TRUE(bot->reversingNow);
  runFor(3.9f);
  EXPECT_TRUE(bot->reversingNow);
  runFor(4.1f);
  EXPECT_FALSE(bot->reversingNow);
  // The stuck time starts again when backing up ends at about 4 s, so only some 0.1 s has gathered
  // by 4.1 s.
  EXPECT_LT(bot->resetTime, 0.2f);
  // Reaching 25 km/h ends it at once.
  runFor(6.5f);
  // The second round starts about 2 s after the first one ended, near 6 s, so 6.5 s falls inside
  // it.
  ASSERT_TRUE(bot->reversingNow);
  // Speed counts with its sign: 25 km/h backwards is the escape itself and must not end it.
  bot->CheckStuck(-25.0f, dt);
  EXPECT_TRUE(bot->reversingNow);
  bot->CheckStuck(25.0f, dt);
  EXPECT_FALSE(bot->reversingNow);
  EXPECT_EQ(bot->resetTime, 0.0f);
}

TEST_F(CarBotTest, AFollowerCloserThanItsGapIsNotStuck) {
  vehicle::CarController* followed = Car({0, 0.05f, 30});
  bot->SetBehaviorFollowForawrd(followed->transform());
  // 6 s at zero speed, three times what makes a pinned car back up. A follower waiting for its gap
  // must not even gather stuck time.
  for (int i = 0; i < 300; ++i) bot->CheckStuck(0.0f, 0.02f);
  EXPECT_FALSE(bot->reversingNow);
  EXPECT_EQ(bot->resetTime, 0.0f);
}

TEST_F(CarBotTest, RaysToTheRightSteerLeftAndTriggersAreIgnored) {
  // The wall spans x from 3 to 23 and z from 5 to 45, so it stands to the right and leaves the way
  // straight ahead open.
  engine::GameObject* wall = Wall({13, 1, 25}, {20, 2, 40});
  // No physics step runs in between, so the new wall has to be synced by hand before the rays can
  // hit it.
  engine::Physics::SyncTransforms();
  bot->RayPass(40.0f);
  EXPECT_FLOAT_EQ(bot->raycastLength, 80.0f);
  EXPECT_EQ(bot->rayInput, -1.0f);
  EXPECT_TRUE(bot->ignoreWaypointNow);

  // The same wall in the same place, now a trigger: the rays must pass through and both results
  // must be cleared, not kept from the last pass.
  wall->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  engine::Physics::SyncTransforms();
  bot->RayPass(40.0f);
  EXPECT_EQ(bot->rayInput, 0.0f);
  EXPECT_FALSE(bot->ignoreWaypointNow);
}

TEST_F(CarBotTest, AFarObstacleOnlyNudgesTheSteering) {
  // Spans x from -23 to -3 and z from 55 to 95. It is on the left, so the steer away from it is
  // positive, and being weak it leaves the waypoint in charge.
  Wall({-13, 1, 75}, {20, 2, 40});
  engine::Physics::SyncTransforms();
  bot->RayPass(80.0f);
  // Only the ray 15° to the left reaches it, about 56 m out: 1 - 56 / 80.
  EXPECT_NEAR(bot->rayInput, 0.3f, 0.02f);
  EXPECT_FALSE(bot->ignoreWaypointNow);
}

TEST_F(CarBotTest, FeedsTheCarSwappingPedalsInReverseAndSmoothingTheWheel) {
  bot->throttleInput = 0.7f;
  bot->brakeInput = 0.2f;
  bot->steerInput = 1.0f;
  bot->handbrakeInput = 1.0f;
  bot->Feed(0.02f);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.7f);
  EXPECT_FLOAT_EQ(car->brakeInput(), 0.2f);
  // The wheel covers 40% of the remaining way in a step of 0.02 s: from 0 towards 1 that is 0.4.
  EXPECT_FLOAT_EQ(car->steerInput(), 0.4f);
  EXPECT_FLOAT_EQ(car->handbrakeInput(), 1.0f);

  // Into reverse: nothing while the gear goes in, then the pedals swap.
  car->set_direction(-1);
  ASSERT_TRUE(car->changingGear());
  // The gear change is still under way in this call, so both pedals must be held at zero, whatever
  // the driver asks for.
  bot->Feed(0.02f);
  EXPECT_EQ(car->throttleInput(), 0.0f);
  EXPECT_EQ(car->brakeInput(), 0.0f);
  while (car->changingGear()) Simulate(1);
  // The steps above may have moved the wheel, so it is put back to 0.4 to make the next value
  // exact: 0.4 + 0.4 x 0.6 = 0.64.
  car->set_steerInput(0.4f);
  bot->Feed(0.02f);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.2f);
  EXPECT_FLOAT_EQ(car->brakeInput(), 0.7f);
  EXPECT_FLOAT_EQ(car->steerInput(), 0.64f);
  EXPECT_EQ(car->direction(), -1);

  // Without smoothing the wheel takes the full value in a single call.
  bot->smoothedSteer = false;
  bot->steerInput = -1.0f;
  bot->Feed(0.02f);
  EXPECT_FLOAT_EQ(car->steerInput(), -1.0f);
}

TEST_F(CarBotTest, PathLengthSumsTheCorners) {
  engine::NavMeshPath path;
  EXPECT_EQ(CarBot::GetPathLength(path), 0.0f);
  // The legs are 5 m (a 3-4-5 triangle) and 6 m, 11 m together. That sum counts only once the
  // status is no longer invalid; a partial path is enough.
  path.corners = {{0, 0, 0}, {3, 0, 4}, {3, 0, 10}};
  EXPECT_EQ(CarBot::GetPathLength(path), 0.0f);  // invalid
  path.status = engine::NavMeshPathStatus::PathPartial;
  EXPECT_FLOAT_EQ(CarBot::GetPathLength(path), 11.0f);
  // A single corner has no leg to measure, so the length is zero even with a usable status.
  path.corners.resize(1);
  EXPECT_EQ(CarBot::GetPathLength(path), 0.0f);
}

}  // namespace
}  // namespace tarmac::test
