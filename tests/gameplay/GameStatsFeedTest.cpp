/*
 * Drives a car with pedal input and checks what the feed leaves in the static play statistics. A
 * driven frame steps the scene, refreshes the driver's own statistics and then feeds them, so both
 * sides of a comparison belong to the same frame. Speed is read back from the static value, while
 * progress and rank are caught through change events and kept in lists. The rank check skips the
 * driving and sets the race order by hand.
 */
#include "gameplay/GameStatsFeed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/GameStats.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

// The player's car on a plane, its statistics refreshed and fed into the play statistics after every
// frame, as the play scene's late pass does.
class GameStatsFeedTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::GameObject::Create("GameStats")->AddComponent<GameStats>();
    MakeCar();
    GameStatsBase::OnProcessChanged().Add(this, [this](float value) { progress.push_back(value); });
    GameStatsBase::OnRankChanged().Add(this, [this](std::int32_t value) { ranks.push_back(value); });
  }
  // The frame count assumes 60 frames a second and truncates, so 2.0 seconds give 120 frames.
  void Drive(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Step();
      driver->UpdateStatistics(0.0f);
      GameStatsFeed::Feed(driver);
    }
  }

  std::vector<float> progress;
  std::vector<std::int32_t> ranks;
};

TEST_F(GameStatsFeedTest, TheSpeedFollowsTheCarEitherWayAgainstItsTopSpeed) {
  car->maxspeed = 180.0f;
  driver->Run();
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Drive(2.0f);
  EXPECT_EQ(GameStats::SpeedMax(), 180.0f);
  EXPECT_GT(GameStats::Speed(), 10.0f);
  EXPECT_EQ(GameStats::Speed(), driver->statistics.speed());

  vehicle::InputManager::inputs()->throttleInput = 0.0f;
  vehicle::InputManager::inputs()->brakeInput = 1.0f;  // brakes to a stop and selects reverse
  Drive(5.0f);
  vehicle::InputManager::inputs()->brakeInput = 0.0f;
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Drive(2.0f);
  // The next check needs a negative speed: at -3 the feed must give 3, so the sign is dropped in
  // reverse.
  ASSERT_LT(driver->statistics.speed(), -2.0f) << "rolling backwards";
  EXPECT_EQ(GameStats::Speed(), -driver->statistics.speed());

  GameStatsFeed::Feed(nullptr);
  EXPECT_EQ(GameStats::Speed(), 0.0f) << "no car, no speed";
}

TEST_F(GameStatsFeedTest, ThePlaceFollowsTheCarOnlyWhileItRaces) {
  quests->doing = true;  // holds a race
  driver->statistics.set_order(2);
  GameStatsFeed::Feed(driver);
  driver->statistics.set_order(0);
  GameStatsFeed::Feed(driver);
  driver->statistics.set_order(-1);  // no opponents: no place
  GameStatsFeed::Feed(driver);
  quests->doing = false;
  driver->statistics.set_order(3);
  GameStatsFeed::Feed(driver);
  // The order counts from zero and the place from one, so 2 gives 3 and 0 gives 1. The order -1,
  // and the 3 set once the race is over, raise no event.
  EXPECT_EQ(ranks, (std::vector<std::int32_t>{3, 1}));
}

TEST_F(GameStatsFeedTest, TheProgressIsTheShareOfTheRouteDrivenOverAllLaps) {
  path->Init(StraightRoute());
  driver->stoplap = 2;
  driver->Run();
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Drive(4.0f);
  ASSERT_GT(path->pathProcess(), 0.2f) << "came some way along";
  // With two laps to drive, 0.3 of the route counts as 0.15 of the whole.
  EXPECT_FLOAT_EQ(GameStatsBase::Process(), path->pathProcess() / 2.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "only forward";

  path->Stop();
  GameStatsFeed::Feed(driver);
  EXPECT_EQ(GameStatsBase::Process(), 0.0f) << "off the route";
}

}  // namespace
}  // namespace tarmac::test
