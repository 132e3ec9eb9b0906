// Ten game minutes of free roam with the full traffic limit on the test city, the player going
// round the outer ring: the counts of what the traffic did go to the test log.
#include <gtest/gtest.h>

#include "tests/traffic/TrafficCity.hpp"
#include "tests/traffic/TrafficTally.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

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

  const TrafficTally tally = TrafficTally::Run(
      *system, 600, kStep,
      [this](float t) {
        playerMarker->set_position(RingAt(t));
        Step(1, kStep);
      },
      [this](Vector3 p) { return OffRoad(p) > 7.0f; }, "free roam");
  tally.ExpectKeptToTheRules(24);
}

}  // namespace
}  // namespace tarmac::test
