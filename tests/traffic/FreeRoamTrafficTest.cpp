// Ten game minutes of free roam with the full traffic limit on the test city, the player going
// round the outer ring: the counts of what the traffic did go to the test log.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "tests/traffic/TrafficCity.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using Urbix::TrafficCar;

class FreeRoamTraffic : public TrafficTest {
 protected:
  // The player's position after `seconds` at 10 m/s round the ring's centre line.
  static Vector3 RingAt(float seconds) {
    const float b = kBlock, side = 2.0f * b;
    const float d = std::fmod(seconds * 10.0f, 4.0f * side);
    const int leg = static_cast<int>(d / side);
    const float t = d - static_cast<float>(leg) * side - b;
    switch (leg) {
      case 0: return {t, 0, -b};
      case 1: return {b, 0, t};
      case 2: return {-t, 0, b};
      default: return {-b, 0, -t};
    }
  }
};

TEST_F(FreeRoamTraffic, TenMinutesOfTrafficKeepToTheRoadsAndTheirRules) {
  BuildGrid();
  Urbix::TrafficLight* light = MiddleLight();
  light->greenSeconds = 20.0f;
  System(24, 320);
  StartTraffic();

  std::set<const TrafficCar*> active;
  std::map<const TrafficCar*, float> standingSince;
  int spawned = 0, recycled = 0, offRoad = 0, stuck = 0, redLightStops = 0, stopsBehind = 0, maxActive = 0;
  constexpr int kSeconds = 600;
  for (int second = 0; second < kSeconds; ++second) {
    for (int frame = 0; frame < 50; ++frame) {
      playerMarker->set_position(RingAt(float(second) + float(frame) * kStep));
      Step(1, kStep);
    }
    std::set<const TrafficCar*> now;
    for (TrafficCar* car : Active()) {
      now.insert(car);
      if (!active.contains(car)) {
        ++spawned;
        standingSince.erase(car);
      }
      const Vector3 p = car->transform()->position();
      if (OffRoad(p) > 7.0f || p.y < -1.0f || car->transform()->up().y < 0.5f) ++offRoad;
      if (car->speed < 2.0f) {
        standingSince.try_emplace(car, float(second));
        if (float(second) - standingSince[car] > TrafficCar::kStuckSeconds + 2.0f) ++stuck;
        const TrafficCar* ahead = car->behind ? car->behind->gameObject()->GetComponent<TrafficCar>() : nullptr;
        if (car->status == Status::stoppedAtTrafficLights && !ahead) ++redLightStops;
        if (ahead) ++stopsBehind;
      } else {
        standingSince.erase(car);
      }
    }
    for (const TrafficCar* car : active) recycled += now.contains(car) ? 0 : 1;
    active = std::move(now);
    maxActive = std::max(maxActive, static_cast<int>(active.size()));
  }
  std::cout << "[free roam, " << kSeconds << " s, limit 24] spawned " << spawned << ", recycled " << recycled
            << ", most active " << maxActive << ", car-seconds at a red light " << redLightStops
            << ", behind another car " << stopsBehind << ", off the road " << offRoad << ", stuck past 50 s "
            << stuck << std::endl;
  EXPECT_EQ(maxActive, 24);
  EXPECT_GT(spawned, 24);
  EXPECT_GT(recycled, 0);
  EXPECT_GT(redLightStops, 0);
  EXPECT_GT(stopsBehind, 0);
  EXPECT_EQ(offRoad, 0);
  EXPECT_EQ(stuck, 0);
}

}  // namespace
}  // namespace tarmac::test
