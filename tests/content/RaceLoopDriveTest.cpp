// A computer driver laps the default race loop through the real physics and keeps to the road,
// and backs out when it is left nose against a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

#include "cars/CarBot.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/WayPointContainer.hpp"
#include "content/maps/DefaultRaceLoop.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class RaceLoopDrive : public VehicleTest {
 protected:
  void SetUp() override {
    route = DefaultRaceLoop::Build();
    route->Init();
    ASSERT_TRUE(engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
    for (int i = 0; i < 1000; ++i) centreLine.push_back(DefaultRaceLoop::CenterAt(DefaultRaceLoop::Perimeter() * i / 1000));
  }

  // A race car with its driver on the route, switched on.
  CarBot* Racer(Vector3 at, Vector3 heading) {
    vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, at, engine::Quaternion::LookRotation(heading));
    car->gameObject()->AddComponent<PathStatistics>();
    CarBot* bot = car->gameObject()->AddComponent<CarBot>();
    bot->limitSpeed = true;
    Simulate(1);
    bot->SetBehaviorFollowPath(route);
    bot->set_run(true);
    return bot;
  }

  // How far the point lies from the road's centre line, seen from above.
  float OffCentre(Vector3 p) const {
    float best = engine::Mathf::Infinity;
    for (const Vector3& c : centreLine) best = std::fmin(best, engine::Vector2::Distance({p.x, p.z}, {c.x, c.z}));
    return best;
  }

  WayPointContainer* route = nullptr;
  std::vector<Vector3> centreLine;
};

TEST_F(RaceLoopDrive, ADriverLapsWithoutLeavingTheRoad) {
  CarBot* bot = Racer(DefaultRaceLoop::StartPosition() + Vector3{0, 0.05f, 0}, Vector3::right());
  PathStatistics* progress = bot->pathStatistics();
  const float start = progress->currentDistance();
  // The car's centre stays far enough in for its sides to stay on the road.
  const float edge = DefaultRaceLoop::kRoadWidth * 0.5f - vehicle::CarLayout{}.bodySize.x * 0.5f;
  int offRoad = 0;
  float widest = 0.0f, fastest = 0.0f;
  int steps = 0;
  for (; steps < static_cast<int>(150.0f / kStep) && progress->currentDistance() < start + route->length; ++steps) {
    Simulate(1);
    const float off = OffCentre(bot->transform()->position());
    widest = std::fmax(widest, off);
    fastest = std::fmax(fastest, bot->carController()->speed());
    if (off > edge) ++offRoad;
  }
  const float lapTime = static_cast<float>(steps) * kStep;
  std::cout << "race loop lap: " << lapTime << " s, off-road steps: " << offRoad << ", widest off centre: " << widest
            << " m, top speed: " << fastest << " km/h" << std::endl;
  EXPECT_GE(progress->currentDistance(), start + route->length) << "no lap in 150 s";
  EXPECT_EQ(offRoad, 0);
  EXPECT_FALSE(bot->reversingNow);
  // Round about 800 m held to 60 km/h in the corners and 90 km/h on the straights.
  EXPECT_LT(lapTime, 75.0f);
  EXPECT_GT(lapTime, 30.0f);
  EXPECT_LE(fastest, DefaultRaceLoop::kStraightSpeedLimit + 5.0f);
}

TEST_F(RaceLoopDrive, ADriverNoseAgainstAWallBacksOutAndDrivesOn) {
  // On the south straight, turned to face its outer edge with a wall just ahead of the bumper.
  const Vector3 at = DefaultRaceLoop::CenterAt(80.0f) + Vector3{0, 0.05f, 0};
  const float bumper = vehicle::CarLayout{}.bodySize.z * 0.5f;
  Wall(at + Vector3{0, 1, -(bumper + 0.6f)}, {30, 2, 1});
  CarBot* bot = Racer(at, Vector3::back());
  PathStatistics* progress = bot->pathStatistics();
  const float start = progress->currentDistance();
  bool reversed = false;
  int steps = 0;
  for (; steps < static_cast<int>(30.0f / kStep) && progress->currentDistance() < start + 60.0f; ++steps) {
    Simulate(1);
    reversed = reversed || bot->reversingNow;
  }
  std::cout << "wall recovery: " << static_cast<float>(steps) * kStep << " s to 60 m on" << std::endl;
  EXPECT_TRUE(reversed);
  EXPECT_GE(progress->currentDistance(), start + 60.0f);
  EXPECT_TRUE(progress->rightWay());
}

}  // namespace
}  // namespace tarmac::test
