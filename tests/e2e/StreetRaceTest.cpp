// The default street race from the first scene: free roam in the city, the race's offer taken, six cars on the grid (the player's and five computer opponents, the graphics tier
// at its highest), the player's car driven by the developer auto-play, one lap round the city's
// west blocks through the real physics, and the summary that ranks the cars by race time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/DebugMode.hpp"
#include "services/QualityManager.hpp"
#include "tests/e2e/MissionRun.hpp"

namespace tarmac::test {
namespace {

constexpr float kLap = 560.0f;  // m, about the route round the west blocks

class StreetRace : public MissionRun {
 protected:
  // A car's progress as the statistics held it at the end of a frame.
  struct Progress {
    int lap = 0;
    float distance = 0.0f;
    float averageSpeed = 0.0f;
  };
  static std::map<const PlayerControllerBase*, Progress> Record(const std::vector<PlayerControllerBase*>& cars) {
    std::map<const PlayerControllerBase*, Progress> progress;
    for (const PlayerControllerBase* car : cars)
      progress[car] = {car->statistics.lap(), car->statistics.distance(), car->statistics.averageSpeed};
    return progress;
  }
  static float DistanceOf(const std::map<const PlayerControllerBase*, Progress>& progress, const PlayerStatistics* stats) {
    for (const auto& [car, at] : progress)
      if (&car->statistics == stats) return at.distance;
    return -1.0f;
  }

  // The developer panel with its auto-play switch on.
  static void AutoPlay() {
    DebugMode* mode = engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>();
    auto* toggle = engine::GameObject::Create("AutoPlay", mode->transform())->AddComponent<engine::ui::Toggle>();
    mode->autoPlayToggle = toggle;
    DebugMode::SetIsOn(true);
    toggle->set_isOn(true);
  }
};

TEST_F(StreetRace, FiveOpponentsAndThePlayerOnAutoPlayRaceALapToTheSummary) {
  QualityManager::SetQuality(Quality::High);
  AutoPlay();
  StartMission("stage_race");
  ASSERT_TRUE(DebugMode::IsAutoPlay());
  ASSERT_TRUE(RacingManager::instance() && RacingManager::instance()->isRun) << "the race never started";
  PlayerControllerBase* player = car;
  StageLevel* race = GameplayController::instance()->currentMainQuest();
  ASSERT_NE(race, nullptr);
  ASSERT_EQ(race->id, "race_01");
  const float startedAt = engine::Time::time();
  const std::vector<PlayerControllerBase*> grid = RacingManager::vehicles();
  ASSERT_EQ(grid.size(), 6u);
  EXPECT_EQ(std::count_if(grid.begin(), grid.end(), [](PlayerControllerBase* car) { return car->isBot(); }), 5);

  // Through the race: every frame the places follow the distances the cars had at the end of the
  // frame before, and the last of those records is what the summary timed the cars from.
  std::vector<RacingManager::RaceResult>& rows = RacingManager::vehicleStatisticsResult();
  std::map<const PlayerControllerBase*, Progress> last = Record(grid);
  int racedFrames = 0;
  for (int frame = 0; frame < 60 * 120 && rows.empty(); ++frame) {
    Step();
    if (!rows.empty() || !RacingManager::instance()->isRun) break;
    ++racedFrames;
    const std::vector<PlayerStatistics*> order = RacingManager::vehicleStatistics();
    ASSERT_EQ(order.size(), 6u);
    for (std::size_t i = 1; i < order.size(); ++i) {
      const float ahead = DistanceOf(last, order[i - 1]), behind = DistanceOf(last, order[i]);
      EXPECT_GE(ahead, behind) << "places " << i - 1 << " and " << i << " at " << engine::Time::time();
    }
    last = Record(grid);
  }
  ASSERT_EQ(rows.size(), 6u) << "no summary after " << engine::Time::time() - startedAt << " s of race";
  EXPECT_GT(racedFrames, 60 * 20);

  // The player's car drove the lap itself and its time is the race clock when it crossed the line.
  const PlayerStatistics& own = player->statistics;
  ASSERT_EQ(own.lap(), 1) << "the player's car did not finish: " << own.distance() << " m in " << own.raceTime() << " s";
  EXPECT_GT(own.distance(), kLap * 0.9f) << "the grid stands just past the line";
  EXPECT_GT(own.raceTimeResult, 20.0f);
  EXPECT_LT(own.raceTimeResult, engine::Time::time() - startedAt + 0.1f);
  const float d = own.distance(), t = own.raceTimeResult;

  // The rows: every car once, by race time, places 0 to 5, deltas from the winner. A car that
  // finished is ahead of every car that did not; one that did not is timed at the player's distance
  // from its own pace, so of two such cars the farther is ahead.
  std::set<const PlayerControllerBase*> cars;
  bool unfinishedSeen = false;
  float lastDistance = d;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RacingManager::RaceResult& row = rows[i];
    ASSERT_TRUE(row.player) << "row " << i;
    cars.insert(row.player.get());
    const Progress& at = last[row.player.get()];
    EXPECT_EQ(row.order, static_cast<float>(i));
    EXPECT_EQ(row.player->statistics.order(), static_cast<int>(i));
    EXPECT_FLOAT_EQ(row.deltaTime, row.time - rows.front().time);
    if (i > 0) {
      EXPECT_GE(row.time, rows[i - 1].time);
    }
    if (row.player.get() == player) {
      EXPECT_FLOAT_EQ(row.time, t);
    } else if (at.lap >= 1) {
      EXPECT_FALSE(unfinishedSeen) << "row " << i << " finished behind a car that did not";
      EXPECT_LE(row.time, t);
    } else {
      unfinishedSeen = true;
      EXPECT_GE(row.time, t - 0.05f) << "row " << i;
      EXPECT_LE(at.distance, lastDistance + 1.0f) << "row " << i << " is farther than the row before";
      lastDistance = at.distance;
      ASSERT_GT(at.averageSpeed, 0.0f);
      EXPECT_NEAR(row.time, t + (d - at.distance) / at.averageSpeed, 0.5f) << "row " << i;
    }
  }
  EXPECT_EQ(cars.size(), 6u);
  const auto ownRow = std::find_if(rows.begin(), rows.end(), [player](const RacingManager::RaceResult& row) {
    return row.player.get() == player;
  });
  ASSERT_NE(ownRow, rows.end());
  const int place = static_cast<int>(ownRow->order);
  EXPECT_EQ(race->currentValue(), place + 1);
  EXPECT_EQ(GameplayController::state(), place < 3 ? GameplayController::State::MissionCompleted
                                          : GameplayController::State::MissionFailed);
  ASSERT_TRUE(FramesUntil(60 * 10, [this] { return announced.has_value(); })) << "the result was never announced";
  ASSERT_TRUE(result);
  EXPECT_EQ(result->questType, GameMode::Pvp);
  EXPECT_EQ(result->rank, place);
  if (announced == GameState::Complete) NextBackToFreeRoam();
}

}  // namespace
}  // namespace tarmac::test
