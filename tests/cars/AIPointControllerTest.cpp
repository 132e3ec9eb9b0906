/*
 * Drives a route tracker by hand: a test puts the tracked object on a small route, steps the
 * engine or calls one tracker method, then reads the distances, angles, lap counts and reset
 * results. The fixture's tracker pointer is filled by MakeTracker, so that call has to come before
 * PlaceAt or any use of the tracker. Callbacks bound there append to the recording vectors and the
 * teleport counter, which lets a test check both the values announced and how often. The
 * parameterized suites reuse the same fixture for look-ahead times and for resets onto the road.
 */
#include "cars/AIPointController.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
using tarmac::test::MakeRoute;

class AIPointControllerTest : public tarmac::test::EngineTest {
 protected:
  // Used both as the slab's layer number and, as 1 << 10, as the mask given to the tracker's
  // roadLayer; the two must agree or the probes find nothing.
  static constexpr int kRoadLayer = 10;

  // A bare tracker (no car) or one on a standard car.
  AIPointController* MakeTracker(bool withCar = false, Vector3 at = {}) {
    // BuildCar already places the car at the given position, so only the bare object is moved
    // afterwards.
    engine::GameObject* go = withCar ? vehicle::BuildCar(vehicle::CarLayout{}, at)->gameObject()
                                     : engine::GameObject::Create("Tracker");
    if (!withCar) go->transform()->set_position(at);
    tracker = go->AddComponent<AIPointController>();
    // The callbacks are bound before the first Step, so an announcement made during that step is
    // recorded as well.
    tracker->OnOrderChanged.Bind([this](int v) { orders.push_back(v); });
    tracker->OnRightWayChanged.Bind([this](bool v) { rightWays.push_back(v); });
    tracker->OnLapCountChanged.Bind([this](int v) { laps.push_back(v); });
    tracker->OnTeleport.Add(this, [this] { ++teleports; });
    Step();
    return tracker;
  }

  // Puts the car on the route at `distance`, facing along it (or against it).
  void PlaceAt(WayPointContainer& route, float distance, bool against = false) {
    const auto point = route.GetRoutePoint(distance, 0.0f);
    // Negating the direction turns the object by 180 degrees while its position on the route stays
    // the same.
    tracker->transform()->SetPositionAndRotation(
        point.position, Quaternion::LookRotation(against ? -point.direction : point.direction, Vector3::up()));
  }

  // A road slab on the road layer, its top at y = 0, `width` wide across x, from z0 to z1.
  static void Road(float width, float z0, float z1) {
    engine::LayerMask::SetLayerName(kRoadLayer, "Road");
    engine::GameObject* road = engine::GameObject::Create("Road");
    road->set_layer(kRoadLayer);
    // The box is 1 m high, so a centre at -0.5 puts its top at 0. Along z, a road from 0 to 60 is
    // centred at 30 and 60 long.
    road->transform()->set_position({0.0f, -0.5f, 0.5f * (z0 + z1)});
    road->AddComponent<engine::BoxCollider>()->set_size({width, 1.0f, z1 - z0});
  }

  AIPointController* tracker = nullptr;
  std::vector<int> orders;
  std::vector<bool> rightWays;
  std::vector<int> laps;
  int teleports = 0;
};

TEST_F(AIPointControllerTest, PropertiesAnnounceOnlyChanges) {
  MakeTracker();
  // Setting -1 here, and false for the right way below, must announce nothing: these are the
  // values a new tracker starts with. The repeated 2 is silent too, so one entry per list is left.
  tracker->set_order(-1);
  tracker->set_order(2);
  tracker->set_order(2);
  tracker->set_lapCount(-1);
  tracker->set_lapCount(1);
  tracker->set_rightWay(false);
  tracker->set_rightWay(true);
  tracker->set_checkPointIndex(3);
  tracker->set_checkPointIndex(3);
  EXPECT_EQ(orders, std::vector<int>{2});
  EXPECT_EQ(laps, std::vector<int>{1});
  EXPECT_EQ(rightWays, std::vector<bool>{true});
  // The checkpoint index has no callback in this fixture; its change shows up as a log message,
  // once for the two equal calls.
  EXPECT_EQ(log->messages(), std::vector<std::string>{"CheckPoint: 3"});
}

TEST_F(AIPointControllerTest, FollowsTheCarRoundALoopCountingLaps) {
  MakeTracker();
  WayPointContainer* loop = tarmac::test::SquareLoop();
  const float length = loop->length;
  PlaceAt(*loop, 50.0f);
  // The start distance comes from where the object stands, so it is placed before the setup. The
  // reset distance starts at the same 50 m.
  tracker->SetupPoint(loop);
  EXPECT_NEAR(tracker->currentDistance, 50.0f, 1.0f);
  EXPECT_NEAR(tracker->teleportDistance, 50.0f, 1.0f);
  EXPECT_TRUE(tracker->rightWay());
  EXPECT_NEAR(tracker->angleToCurrentDirection, 0.0f, 2.0f);
  EXPECT_GT(tracker->distaceToTarget, 0.5f * tracker->offsetToTargetPoint);
  EXPECT_LT(tracker->angleToTargetPoint, 20.0f) << "ahead of the car";

  tracker->Run();
  // Each stop is 0.3 of a lap further on. On a 400 m loop they would be 170, 290, 410 and 530 m,
  // so the last two lie beyond the route's length.
  for (float d : {0.3f, 0.6f, 0.9f, 1.2f}) {
    PlaceAt(*loop, 50.0f + d * length);
    Step(2);
  }
  EXPECT_NEAR(tracker->currentDistance, 50.0f + 1.2f * length, 1.0f) << "the distance grows past a lap";
  // The count starts at -1, so reaching lap 0 is itself a change and is announced before lap 1.
  EXPECT_EQ(laps, (std::vector<int>{0, 1}));
  EXPECT_NEAR(tracker->teleportDistance, 50.0f, 1.0f) << "the reset place stays";

  // Same place as the last stop but turned round, so only the heading can cause the change of
  // rightWay.
  PlaceAt(*loop, 50.0f + 1.2f * length, true);
  Step(2);
  EXPECT_FALSE(tracker->rightWay());
  EXPECT_NEAR(tracker->angleToCurrentDirection, 180.0f, 2.0f);
  EXPECT_EQ(rightWays, (std::vector<bool>{true, false}));

  tracker->Stop();
  // The object is moved after Stop to show that the distance is no longer updated, while the
  // target and turn points have been pulled back onto the current point.
  PlaceAt(*loop, 50.0f);
  Step(2);
  EXPECT_NEAR(tracker->currentDistance, 50.0f + 1.2f * length, 1.0f) << "stopped";
  EXPECT_EQ(tracker->targetPoint.position, tracker->currentPoint.position);
  EXPECT_EQ(tracker->turnPredictionPoint.position, tracker->currentPoint.position);
}

TEST_F(AIPointControllerTest, AnglesAreFlatAndUnsigned) {
  MakeTracker();
  // A pitch of 30 degrees would show up in a full 3D angle to +z; the expected 0 proves that only
  // the horizontal part of the heading is compared.
  tracker->transform()->set_rotation(Quaternion::Euler({-30.0f, 0.0f, 0.0f}));  // nose up
  EXPECT_NEAR(tracker->AngleToDirection({0.0f, 0.0f, 1.0f}), 0.0f, 0.01f);
  EXPECT_NEAR(tracker->AngleToDirection({1.0f, 0.0f, 0.0f}), 90.0f, 0.01f);
  EXPECT_NEAR(tracker->AngleToDirection({-1.0f, 0.0f, 0.0f}), 90.0f, 0.01f);
  tracker->transform()->set_rotation(Quaternion::identity());
  // In 3D this point would be about 79 degrees off, since it is 50 m up and only 10 m ahead.
  EXPECT_NEAR(tracker->AngleToPoint({0.0f, 50.0f, 10.0f}), 0.0f, 0.01f) << "height does not count";
  // Behind and to the left: 90 degrees to the side plus 45 more. The result has no sign, so the
  // mirrored point would give 135 as well.
  EXPECT_NEAR(tracker->AngleToPoint({-10.0f, 0.0f, -10.0f}), 135.0f, 0.01f);
}

// One row of the look-ahead table: a car state and the time by which the turn prediction is
// expected to lead the target point.
struct LookAheadCase {
  const char* name;
  float speedMs;
  float carHeight;  // below the route at 0
  float seconds;    // look-ahead time expected
};
void PrintTo(const LookAheadCase& c, std::ostream* out) { *out << c.name; }

class AIPointLookAheadTest : public AIPointControllerTest, public ::testing::WithParamInterface<LookAheadCase> {};

TEST_P(AIPointLookAheadTest, LooksFurtherAheadTheFasterTheCar) {
  const LookAheadCase& c = GetParam();
  MakeTracker(true, {0.0f, c.carHeight, 120.0f});
  WayPointContainer* route = tarmac::test::StraightRoute(100.0f);
  // The container is assigned directly and a single update is run by hand, so neither SetupPoint
  // nor Run takes part in the result.
  tracker->container = route;
  tracker->transform()->GetComponent<engine::Rigidbody>()->set_velocity({0.0f, 0.0f, c.speedMs});
  tracker->UpdatePoints(0.02f, true);
  // The prediction lies beyond the target offset by speed times look-ahead time: at 100 km/h that
  // is 27.8 m/s x 0.175 s, about 4.9 m more.
  const float ahead = tracker->currentDistance + tracker->offsetToTargetPoint + c.speedMs * c.seconds;
  EXPECT_NEAR((tracker->turnPredictionPoint.position - route->GetRoutePoint(ahead, 0.0f).position).magnitude(), 0.0f,
              0.05f);
}

// The time grows from 0.15 s at rest by 0.05 s at 200 km/h: half of that speed gives 0.175, and
// 250 km/h is held at 0.2. With the car 5 m below the route, 150 km/h falls back to 0.15 instead
// of 0.1875, while 90 km/h keeps its normal 0.1725.
INSTANTIATE_TEST_SUITE_P(
    Cases, AIPointLookAheadTest,
    ::testing::Values(LookAheadCase{"Standing", 0.0f, 0.0f, 0.15f},
                      LookAheadCase{"HalfSpeed", 100.0f / 3.6f, 0.0f, 0.175f},
                      LookAheadCase{"BeyondFullSpeed", 250.0f / 3.6f, 0.0f, 0.2f},
                      LookAheadCase{"FastBelowACrest", 150.0f / 3.6f, -5.0f, 0.15f},
                      LookAheadCase{"SlowBelowACrest", 90.0f / 3.6f, -5.0f, 0.15f + 0.45f * 0.05f}),
    [](const auto& row) { return std::string(row.param.name); });

// A 4 m road reaches 2 m to each side and holds the side probes; a 0.8 m road reaches only 0.4 m,
// so they miss it although the middle one hits.
struct ResetCase {
  const char* name;
  float roadWidth;  // m across; the side probes stand 0.5 m out
  bool found;
};
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class AIPointResetTest : public AIPointControllerTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(AIPointResetTest, StepsBackToTheFirstPlaceAllThreeProbesFindRoad) {
  const ResetCase& c = GetParam();
  // The road ends at z = 60 while the car stands at 150, so the search has to go back about 90 m
  // along the route before it can succeed.
  Road(c.roadWidth, 0.0f, 60.0f);
  MakeTracker(true, {0.0f, 1.0f, 150.0f});
  tracker->roadLayer = 1 << kRoadLayer;
  // With this flag left on, TeleportClosestPoint does not move the car, as
  // ResetsGoToCheckpointsByDefault shows.
  tracker->telepointCheckPoint = false;
  WayPointContainer* route = MakeRoute({{0, 1, 0}, {0, 1, 100}, {0, 1, 200}, {0, 1, 300}}, false);
  tracker->SetupPoint(route);
  auto* body = tracker->transform()->GetComponent<engine::Rigidbody>();
  // The sideways part makes the velocity differ from the route's heading, so the checks below can
  // tell a car turned to the route from one turned to its motion.
  body->set_velocity({3.0f, 0.0f, 4.0f});

  tracker->TeleportClosestPoint();
  const Vector3 at = tracker->transform()->position();
  // A failed search must leave the car where it was and give exactly one warning.
  if (!c.found) {
    EXPECT_EQ(teleports, 0);
    EXPECT_NEAR(at.z, 150.0f, 0.01f);
    EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);
    return;
  }
  EXPECT_EQ(teleports, 1);
  // The first place with road lies just inside the edge at z = 60; the 4 m window leaves room for
  // the length of a search step.
  EXPECT_GT(at.z, 56.0f);
  EXPECT_LE(at.z, 60.0f);
  EXPECT_NEAR(at.y, 2.0f, 0.01f) << "1 m above the route";
  EXPECT_NEAR(Vector3::Angle(tracker->transform()->forward(), {0.0f, 0.0f, 1.0f}), 0.0f, 0.5f);
  EXPECT_NEAR(Vector3::Angle(tracker->transform()->up(), Vector3::up()), 0.0f, 0.5f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_NEAR(tracker->currentPoint.position.z, at.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AIPointResetTest,
                         ::testing::Values(ResetCase{"WideRoad", 4.0f, true},
                                           ResetCase{"TooNarrowForTheSideProbes", 0.8f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AIPointControllerTest, ResetsGoToCheckpointsByDefault) {
  // The road covers the whole route, so missing ground cannot be the reason that no teleport
  // happens.
  Road(4.0f, 0.0f, 300.0f);
  MakeTracker(false, {0.0f, 1.0f, 150.0f});
  tracker->roadLayer = 1 << kRoadLayer;
  tracker->SetupPoint(MakeRoute({{0, 1, 0}, {0, 1, 100}, {0, 1, 200}, {0, 1, 300}}, false));
  tracker->TeleportClosestPoint();
  EXPECT_EQ(teleports, 0);
}

// A loop has no start at which stepping back would run out, so the search needs a limit of its
// own. No road is built here, and without that limit the call would not return.
TEST_F(AIPointControllerTest, ALoopWithoutRoadEndsTheSearch) {
  MakeTracker();
  tracker->roadLayer = 1 << kRoadLayer;
  tracker->SetupPoint(tarmac::test::SquareLoop());
  tracker->TeleportToPathPoint();
  EXPECT_EQ(teleports, 0);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);
}

TEST_F(AIPointControllerTest, FixingToThePathActsOnlyAtSpeedAndLevelsTheCar) {
  MakeTracker(true, {0.0f, 0.0f, 120.0f});
  WayPointContainer* route = tarmac::test::StraightRoute(100.0f);
  tracker->SetupPoint(route);
  auto* car = tracker->transform()->GetComponent<vehicle::CarController>();
  tracker->transform()->set_rotation(Quaternion::Euler({-10.0f, 5.0f, 0.0f}));  // nose up, a little right
  const Quaternion before = tracker->transform()->rotation();
  // Below the speed limit the call must not touch the rotation at all, hence the exact comparison.
  tracker->FixObjectToPath(0.5f);
  EXPECT_EQ(tracker->transform()->rotation(), before) << "standing still";

  car->set_speed(120.0f);
  // Guards the second half: were the car slower than 100, an unchanged rotation would look like a
  // fault of the blend.
  ASSERT_GE(car->speed(), 100.0f);
  tracker->FixObjectToPath(0.5f);
  const Vector3 forward = tracker->transform()->forward();
  // The factor 0.5 applies to the heading, 5 degrees becoming 2.5, but not to the pitch: half of
  // the 10 degrees would still leave forward.y near 0.09.
  EXPECT_NEAR(forward.y, 0.0f, 0.01f) << "levelled to the flat route";
  EXPECT_NEAR(Vector3::Angle(forward, {0.0f, 0.0f, 1.0f}), 2.5f, 0.2f) << "half way to the route's heading";
  EXPECT_GT(tracker->transform()->position().y, 0.0f) << "lifted off the route";
}

}  // namespace
