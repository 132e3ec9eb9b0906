/*
 * Runs navigation agents on the RoadLoopMap mesh and checks their paths, steering and placement.
 * SetUp creates the mesh, a test spawns an agent and gives it a destination, and Step advances the
 * simulation. Two ways of use are covered: an agent that moves its own transform, and one that
 * only reports a desired velocity while something else places it. The later tests stop, move or
 * disable the agent or remove its mesh, and check what becomes of its path and velocity.
 */
#include "engine/nav/NavMeshAgent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "tests/engine/nav/RoadLoopMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using tarmac::test::RoadLoopMap;

constexpr auto FlatDistance = &RoadLoopMap::FlatDistance;

class NavMeshAgentTest : public tarmac::test::EngineTest {
 protected:
  // The mesh exists before a test spawns its agent, as an agent looks for it when it is added.
  void SetUp() override { surface = RoadLoopMap::Create(); }

  NavMeshAgent* Spawn(Vector3 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Agent", parent ? parent->transform() : nullptr);
    // Placed before the component is added, because the agent looks for the mesh at once: tests
    // read isOnNavMesh straight after Spawn, without a Step.
    go->transform()->set_position(at);
    return go->AddComponent<NavMeshAgent>();
  }

  // The steering set-up of a computer driver: a hidden agent at the front axle of a car, placed by
  // the car every frame, that only reports its desired velocity.
  NavMeshAgent* SpawnOnCar(GameObject* car) {
    GameObject* go = GameObject::Create("Navigator", car->transform());
    go->transform()->set_localPosition({0, 0, 2});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->set_radius(1.0f);
    agent->set_speed(1.0f);
    agent->set_angularSpeed(100000.0f);
    // At 60 frames a second this allows a change of about 1667 m/s per frame, so the velocity can
    // follow the desired one practically at once.
    agent->set_acceleration(100000.0f);
    agent->set_height(1.0f);
    agent->set_avoidancePriority(0);
    // With both updates off, the agent leaves this transform to the car.
    agent->set_updatePosition(false);
    agent->set_updateRotation(false);
    return agent;
  }

  engine::NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshAgentTest, DesiredVelocityHeadsForTheNextCornerAroundTheObstacle) {
  NavMeshAgent* agent = Spawn({30, 0, 50});
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({70, 0, 50}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

  const auto& corners = agent->path().corners;
  // Start, end and at least one bend between them, as the block stands in the straight line.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(FlatDistance(corners.front(), {30, 0, 50}), 0.01f);
  EXPECT_LT(FlatDistance(corners.back(), {70, 0, 50}), 0.01f);
  const Vector3 along = (corners[1] - corners[0]).normalized();
  const Vector3 desired = agent->desiredVelocity();
  EXPECT_NEAR(desired.magnitude(), agent->speed(), 1e-3f);
  EXPECT_GT(Vector3::Dot(desired.normalized(), along), 0.999f);
  // Not straight at the target, which lies behind the block.
  EXPECT_LT(Vector3::Dot(desired.normalized(), Vector3::right()), 0.95f);
  // The straight line is 40 m, so the way round must be clearly longer.
  EXPECT_GT(agent->remainingDistance(), 44.0f);
}

TEST_F(NavMeshAgentTest, WalksItsPathToTheDestinationWhenItMovesItself) {
  NavMeshAgent* agent = Spawn({30, 0, 50});
  agent->set_speed(10.0f);
  agent->set_acceleration(100000.0f);
  agent->set_angularSpeed(100000.0f);
  ASSERT_TRUE(agent->SetDestination({70, 0, 50}));
  // Greatest sideways distance from the straight line z = 50; more than 10 m at the end shows that
  // the agent went round the block.
  float widest = 0.0f;
  int frames = 0;
  // Gives up after 600 frames, 10 seconds, so an agent that does not arrive fails the checks below
  // instead of hanging the test.
  for (; frames < 60 * 10 && agent->remainingDistance() > 0.01f; ++frames) {
    Step();
    const engine::Transform* t = agent->transform();
    EXPECT_FALSE(RoadLoopMap::InObstacle(t->position())) << t->position().x << "," << t->position().z;
    widest = std::max(widest, std::abs(t->position().z - 50.0f));
    const Vector3 v = agent->velocity();
    // Near standstill the velocity has no usable direction, so the facing is checked only above
    // 0.1 m/s.
    if (engine::Vector2{v.x, v.z}.magnitude() > 0.1f) {
      EXPECT_GT(Vector3::Dot(t->forward(), Vector3{v.x, 0, v.z}.normalized()), 0.999f);
    }
  }
  EXPECT_LT(FlatDistance(agent->transform()->position(), {70, 0, 50}), 0.05f);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.25f);
  EXPECT_GT(widest, 10.0f);
  // About 50 m at 10 m/s.
  EXPECT_NEAR(frames / 60.0f, 5.0f, 1.0f);
  Step(5);
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionItOnlySteers) {
  NavMeshAgent* agent = Spawn({30, 0, 30});
  agent->set_updatePosition(false);
  agent->set_updateRotation(false);
  ASSERT_TRUE(agent->SetDestination({30, 0, 50}));
  Step(60);
  EXPECT_EQ(agent->transform()->position(), (Vector3{30, 0, 30}));
  EXPECT_EQ(agent->transform()->rotation(), engine::Quaternion::identity());
  // The simulated position is held at the transform, while the velocity still reports the speed at
  // which the agent would walk.
  EXPECT_LT(FlatDistance(agent->nextPosition(), {30, 0, 30}), 0.01f);
  EXPECT_NEAR(agent->velocity().z, agent->speed(), 0.01f);
  EXPECT_NEAR(agent->remainingDistance(), 20.0f, 0.1f);
  // Moved by hand, it follows.
  agent->transform()->set_position({30, 0, 40});
  Step();
  EXPECT_NEAR(agent->remainingDistance(), 10.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, PlacedByHandItFollowsItsCarAndLeavesItsTransformAlone) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->set_position({14, 0.5f, 20});
  NavMeshAgent* agent = SpawnOnCar(car);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({14, 0, 70}));

  float remaining = agent->remainingDistance();
  for (int frame = 0; frame < 60; ++frame) {
    // 0.25 m a frame is 15 m/s, far beyond the agent's own speed of 1, so it can keep up only by
    // taking its place from the transform.
    car->transform()->Translate({0, 0, 0.25f}, engine::Transform::Space::World);
    agent->transform()->set_localPosition({0, 0, 2});  // the car re-places its navigator
    Step();
    const Vector3 axle = car->transform()->position() + Vector3{0, 0, 2};
    ASSERT_LT(FlatDistance(agent->nextPosition(), axle), 0.05f) << frame;
    EXPECT_EQ(agent->transform()->localPosition(), (Vector3{0, 0, 2}));
    EXPECT_LT(agent->remainingDistance(), remaining);
    remaining = agent->remainingDistance();
    // With a speed of 1, a dot product above 0.99 checks the heading and the full speed together.
    EXPECT_GT(Vector3::Dot(agent->desiredVelocity(), Vector3::forward()), 0.99f);
  }
  // Up the west road: 15 m driven, the axle 2 m ahead of the car, 33 m left to z = 70.
  EXPECT_NEAR(remaining, 70.0f - 22.0f - 15.0f, 0.3f);
  // A car that stands still keeps its navigator at the axle.
  Step(30);
  EXPECT_LT(FlatDistance(agent->nextPosition(), car->transform()->position() + Vector3{0, 0, 2}), 0.01f);
}

TEST_F(NavMeshAgentTest, AJumpRePlacesTheAgentAndReplansItsPath) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->set_position({14, 0.5f, 20});
  NavMeshAgent* agent = SpawnOnCar(car);
  ASSERT_TRUE(agent->SetDestination({50, 0, 86}));
  // A reset puts the car on the east road, 70 m away.
  car->transform()->set_position({86, 0.5f, 30});
  // The jump is picked up during this frame. The car now stands at z = 30, so the axle and the
  // start of the new path are at z = 32, while the destination stays the same.
  Step();
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(FlatDistance(agent->nextPosition(), {86, 0, 32}), 0.05f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(FlatDistance(agent->path().corners.front(), {86, 0, 32}), 0.05f);
  EXPECT_LT(FlatDistance(agent->path().corners.back(), {50, 0, 86}), 0.05f);
}

TEST_F(NavMeshAgentTest, OffTheMeshItWaitsWithoutVelocityUntilMovedBack) {
  NavMeshAgent* agent = Spawn({500, 0, 500});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log->Contains("NavMeshAgent 'Agent' is not close enough to the nav mesh"));
  // The target itself lies on the mesh; the call is refused because the agent has no place to
  // start from.
  EXPECT_FALSE(agent->SetDestination({30, 0, 30}));
  // Counted after both the failed placement and the refused destination, which together leave one
  // error.
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  Step(3);
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  EXPECT_TRUE(agent->path().corners.empty());

  agent->transform()->set_position({30, 0.3f, 30});
  Step();
  ASSERT_TRUE(agent->isOnNavMesh());
  // The destination is given only now, as the earlier call was refused.
  EXPECT_TRUE(agent->SetDestination({30, 0, 70}));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGivesAPartialPath) {
  NavMeshAgent* agent = Spawn({30, 0, 30});
  // A partial path still counts as success, so a caller has to read pathStatus to learn that the
  // target cannot be reached.
  ASSERT_TRUE(agent->SetDestination(RoadLoopMap::kIsland));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_GT(agent->path().corners.back().x, 95.0f);
  EXPECT_GT(agent->desiredVelocity().magnitude(), 0.0f);
  // Nowhere near the mesh: no path.
  EXPECT_FALSE(agent->SetDestination({500, 0, 500}));
  // The failed call also drops the partial path from before, so no old steering goes on.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
}

TEST_F(NavMeshAgentTest, StoppingResettingAndDisablingClearTheSteering) {
  NavMeshAgent* agent = Spawn({30, 0, 30});
  ASSERT_TRUE(agent->SetDestination({30, 0, 70}));
  // A stop keeps the path, so clearing the flag resumes the steering without a new destination or
  // a Step.
  agent->set_isStopped(true);
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  EXPECT_TRUE(agent->hasPath());
  agent->set_isStopped(false);
  EXPECT_GT(agent->desiredVelocity().magnitude(), 0.0f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  EXPECT_TRUE(agent->path().corners.empty());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);

  ASSERT_TRUE(agent->SetDestination({30, 0, 70}));
  // Disabling takes the agent off the mesh and drops its path. Enabling puts it back on the mesh
  // but does not restore the path, so a destination has to be set again.
  agent->set_enabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  const Vector3 before = agent->transform()->position();
  Step(10);
  EXPECT_EQ(agent->transform()->position(), before);
  agent->set_enabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
  NavMeshAgent* agent = Spawn({14, 0, 30});
  ASSERT_TRUE(agent->SetDestination({50, 0, 86}));
  // The point is 1 m up; the agent lands on the mesh below, and its path to the old destination is
  // replanned without waiting for a Step.
  ASSERT_TRUE(agent->Warp({86, 1, 50}));
  EXPECT_LT(FlatDistance(agent->transform()->position(), {86, 0, 50}), 0.01f);
  EXPECT_LT(FlatDistance(agent->path().corners.front(), {86, 0, 50}), 0.01f);
  EXPECT_LT(FlatDistance(agent->path().corners.back(), {50, 0, 86}), 0.01f);
  // A failed warp leaves the agent where it stood.
  EXPECT_FALSE(agent->Warp({500, 0, 500}));
  EXPECT_LT(FlatDistance(agent->nextPosition(), {86, 0, 50}), 0.01f);
}

TEST_F(NavMeshAgentTest, LeavesTheMeshWithItsSurface) {
  NavMeshAgent* agent = Spawn({30, 0, 30});
  ASSERT_TRUE(agent->SetDestination({30, 0, 70}));
  engine::Destroy(surface->gameObject());
  // The Step lets the destruction go through and the agent drop its place and path.
  Step();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  EXPECT_TRUE(agent->path().corners.empty());

  // A new mesh: the agent stands on it again and can be sent off.
  GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
  // Nothing is called on the agent itself; one frame is enough for it to find the new mesh.
  Step();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({30, 0, 70}));
}

}  // namespace
