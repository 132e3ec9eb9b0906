// Traffic cars on the test city through the real physics: they keep their lanes, stop behind each
// other and at red lights, and the system fills the city out of the player's sight.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/traffic/TrafficCity.hpp"
#include "vehicle/WheelCollider.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using Urbix::TrafficCar;

class TrafficDrive : public TrafficTest {};

TEST_F(TrafficDrive, CarsKeepTheirLanesThroughTheJunctions) {
  BuildGrid();
  System(10);
  StartTraffic();
  ASSERT_EQ(Active().size(), 10u);  // the first fill takes points anywhere near the player
  std::map<const TrafficCar*, Vector3> start;
  std::map<const TrafficCar*, std::set<const void*>> roadsDriven;
  for (TrafficCar* car : Active()) start[car] = car->transform()->position();
  float worstOffLane = 0.0f;
  for (int second = 0; second < 90; ++second) {
    Seconds(1.0f);
    for (TrafficCar* car : Active()) {
      worstOffLane = std::max(worstOffLane, OffRoad(car->transform()->position()));
      EXPECT_GT(car->transform()->up().y, 0.9f) << car->name() << " tipped over";
      roadsDriven[car].insert(car->atualWayScript.get());
    }
  }
  EXPECT_LT(worstOffLane, 7.0f);  // lanes run 4 m beside the centre line
  for (TrafficCar* car : Active()) {
    EXPECT_GT(Vector3::Distance(start[car], car->transform()->position()), 30.0f) << car->name() << " stood";
    EXPECT_GE(roadsDriven[car].size(), 2u) << car->name() << " took no junction";
  }
}

TEST_F(TrafficDrive, CarsStopBehindAStandingCar) {
  BuildRing();
  System(8);
  StartTraffic();
  // The first fill puts the first cars on neighbouring spawn points of one lane: the one ahead
  // stands where it is, braked, and the one behind comes up and stops.
  ASSERT_GE(Active().size(), 2u);
  TrafficCar* a = Active()[0];
  TrafficCar* b = Active()[1];
  ASSERT_EQ(a->atualWayScript.get(), b->atualWayScript.get());
  ASSERT_EQ(a->sideAtual, b->sideAtual);
  TrafficCar* standing = a->currentNode > b->currentNode ? a : b;
  standing->isUpdate = false;
  for (const auto& wheel : standing->wCollider) wheel->brakeTorque = 40000.0f;
  std::set<TrafficCar*> cameUp;
  int touches = 0;
  for (int frame = 0; frame < 30 * 50; ++frame) {
    Step(1, kStep);
    for (TrafficCar* car : Active()) {
      if (car == standing) continue;
      const float gap = Vector3::Distance(car->transform()->position(), standing->transform()->position());
      if (gap < 5.0f) ++touches;  // the bodies are 4.6 to 6 m long: closer than 5 m they touch
      if (gap < 15.0f && car->speed < 2.0f) cameUp.insert(car);
    }
  }
  EXPECT_EQ(touches, 0);
  EXPECT_FALSE(cameUp.empty());
}

// North-south has red for the first minute, then green.
TEST_F(TrafficDrive, CarsWaitAtTheRedLightAndGoOnGreen) {
  BuildGrid();
  Urbix::TrafficLight* light = MiddleLight();
  light->greenSeconds = 60.0f;
  System(16);
  StartTraffic();
  ASSERT_EQ(light->stops().size(), 4u);  // the lane of each road that arrives at the middle junction
  // The arriving north-south lanes: the lane of each road that ends at the middle.
  auto arrivingNorthSouth = [&](const TrafficCar& car) {
    const Urbix::UrbixWaypointsContainer* road = car.atualWayScript.get();
    return road && road->name().rfind("NS", 0) == 0 && road->Node(car.sideAtual, road->count() - 1).magnitude() < 20.0f;
  };
  std::map<const TrafficCar*, bool> wasArriving;
  int crossedOnRed = 0, crossedOnGreen = 0, stoppedAtLight = 0;
  for (int frame = 0; frame < 120 * 50; ++frame) {
    Step(1, kStep);
    const bool red = light->IsRed(1);
    for (TrafficCar* car : Active()) {
      const bool arriving = arrivingNorthSouth(*car);
      if (wasArriving[car] && !arriving && car->gameObject()->activeSelf()) ++(red ? crossedOnRed : crossedOnGreen);
      wasArriving[car] = arriving;
      if (arriving && car->status == Status::stoppedAtTrafficLights && car->speed < 2.0f && frame % 50 == 0)
        ++stoppedAtLight;
    }
  }
  EXPECT_EQ(crossedOnRed, 0);
  EXPECT_GT(stoppedAtLight, 0);
  EXPECT_GT(crossedOnGreen, 0);
}

}  // namespace
}  // namespace tarmac::test
