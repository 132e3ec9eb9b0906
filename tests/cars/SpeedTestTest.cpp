/*
 * Lets the speed probe run on a simulated car and checks its countdown, its timing and its release
 * of the throttle. The car is stepped once at a time, and the probe's log lines are stamped with
 * the game time at which they appear, giving a timeline to compare with its own counter.
 */
#include "cars/SpeedTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

class SpeedTestTest : public tarmac::test::VehicleTest {};

TEST_F(SpeedTestTest, CountsDownThenTimesFullThrottleToTheTargetSpeed) {
  Ground();
  vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, {0.0f, 0.05f, 0.0f});
  auto* probe = car->gameObject()->AddComponent<SpeedTest>();

  std::vector<std::pair<float, std::string>> timeline;  // (game time, line)
  float throttleDuringCountDown = 0.0f;
  float speedDuringCountDown = 0.0f;
  // Ends at the fourth line, the result, or after 3000 steps, in which case the size assertion
  // below fails.
  for (int i = 0; i < 3000 && timeline.size() < 4; ++i) {
    Simulate(1);
    const std::vector<std::string> lines = log->messages(engine::LogType::Log);
    // Only lines not yet in the timeline are added, so each keeps the time of the step that
    // produced it.
    for (std::size_t k = timeline.size(); k < lines.size(); ++k) timeline.emplace_back(engine::Time::time(), lines[k]);
    // The count lasts one second beyond the "1". Stopping at 0.99 s keeps the first step of full
    // throttle out of the maxima.
    if (timeline.size() < 3 || engine::Time::time() < timeline[2].first + 0.99f) {
      throttleDuringCountDown = std::max(throttleDuringCountDown, car->throttleInput());
      speedDuringCountDown = std::max(speedDuringCountDown, car->speed());
    }
  }

  ASSERT_EQ(timeline.size(), 4u);
  EXPECT_EQ(timeline[0].second, "3");
  EXPECT_EQ(timeline[1].second, "2");
  EXPECT_EQ(timeline[2].second, "1");
  EXPECT_NEAR(timeline[1].first - timeline[0].first, 1.0f, 0.03f);
  EXPECT_NEAR(timeline[2].first - timeline[1].first, 1.0f, 0.03f);
  EXPECT_EQ(throttleDuringCountDown, 0.0f);
  EXPECT_LT(speedDuringCountDown, 1.0f);

  const float elapsed = std::stof(timeline[3].second);
  EXPECT_FLOAT_EQ(elapsed, probe->timeCounter);
  EXPECT_NEAR(timeline[3].first - (timeline[2].first + 1.0f), elapsed, 0.05f) << "timed from the end of the count";
  EXPECT_GT(elapsed, 2.0f);
  EXPECT_GE(car->speed(), 100.0f);
  EXPECT_FALSE(probe->isRun);

  Simulate(2);
  EXPECT_EQ(car->throttleInput(), 0.0f) << "let go at the target";
  EXPECT_TRUE(car->externalController);
  EXPECT_EQ(vehicle::VehiclePackage::activePlayerVehicle(), car);
}

}  // namespace
