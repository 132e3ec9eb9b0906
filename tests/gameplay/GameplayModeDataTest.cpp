// The mode data built from a level's missions and its targets' verdicts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/StageLevel.hpp"
#include "gameplay/GameplayController.hpp"

namespace tarmac::test {
namespace {

using Kind = GameplayController::LevelTargetType;
using ModeData = GameplayController::ModeData;

StageLevel LevelOf(GameMode mode, const std::vector<std::pair<std::string, int>>& missions) {
  StageLevel level;
  level.mode = mode;
  for (const auto& [id, target] : missions) {
    Mission& m = level.missions.emplace_back();
    m.id = id;
    m.target = target;
  }
  return level;
}

ModeData Built(const StageLevel& level) {
  ModeData data;
  data.SetupTarget(level);
  return data;
}

// The complete mission becomes the required track target, and the rank missions become the
// thresholds of the place target. A lower place is better, so that target is reversed. Here rank_1
// is worth three stars and rank_2 two.
TEST(GameplayModeData, ARaceGradesByPlaceAfterTheTrack) {
  ModeData data = Built(LevelOf(GameMode::Pvp, {{"complete", 0}, {"rank_1", 3}, {"rank_2", 2}}));
  EXPECT_EQ(data.mode, GameMode::Pvp);
  EXPECT_EQ(data.lap, 1);
  ASSERT_EQ(data.targets.size(), 2u);
  const auto& track = data.targets[0];
  EXPECT_EQ(track.target(), Kind::CompleteTrack);
  EXPECT_FALSE(track.optional);
  EXPECT_FALSE(track.isUpdateRevese());
  EXPECT_TRUE(track.isSummary);
  // The threshold is one completed track, although the mission's own target is 0.
  EXPECT_EQ(track.values, std::vector<float>{1.0f});
  const auto& place = data.targets[1];
  EXPECT_EQ(place.target(), Kind::RaceOrder);
  EXPECT_TRUE(place.isUpdateRevese());
  EXPECT_EQ(place.values, (std::vector<float>{3.0f, 2.0f}));
  EXPECT_EQ(place.stars, (std::vector<int>{3, 2}));
}

TEST(GameplayModeData, EachModeSetsItsMissionTarget) {
  struct Case {
    GameMode mode;
    Kind kind;
    bool optional;
    bool summary;
    std::size_t values;
  };
  const Case cases[] = {
      {GameMode::Destroy, Kind::Destroy, false, false, 2}, {GameMode::JumpDistance, Kind::Fly, false, false, 2},
      {GameMode::Time, Kind::Time, true, true, 2},         {GameMode::Trial, Kind::Time, true, true, 2},
      {GameMode::Parking, Kind::CompleteTrack, true, false, 0}, {GameMode::Free, Kind::CompleteTrack, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Ids are matched by case: Rank_2 is ignored, so three missions give two values, and the timed
    // modes get 70 and not 99 as their race time. Parking and Free take no values at all.
    ModeData data = Built(LevelOf(c.mode, {{"rank_1", 40}, {"rank_3", 70}, {"Rank_2", 99}}));
    ASSERT_EQ(data.targets.size(), 1u);
    const auto& mission = data.targets.back();
    EXPECT_EQ(mission.target(), c.kind);
    EXPECT_EQ(mission.optional, c.optional);
    EXPECT_EQ(mission.isSummary, c.summary);
    EXPECT_EQ(mission.values.size(), c.values);
    EXPECT_FLOAT_EQ(data.reveseRaceTime, c.summary ? 70.0f : 0.0f);
  }
}

// IsPass of the mode data gives 1 for passed, 0 for still open and -1 for failed. Its argument
// true asks for the final verdict, which turns an open race into a failed one.
TEST(GameplayModeData, RightAfterInitAReversedTargetPassesAndAnotherGivesItsVerdict) {
  ModeData destroy = Built(LevelOf(GameMode::Destroy, {{"rank_1", 5}}));
  EXPECT_FALSE(destroy.targets.back().IsPass());
  EXPECT_EQ(destroy.IsPass(false), 0);
  // Six is past the threshold of 5 set by rank_1, so the target passes with three stars.
  destroy.targets.back().UpdateTarget(6.0f);
  EXPECT_TRUE(destroy.targets.back().IsPass());
  EXPECT_EQ(destroy.GetStar(), 3);

  ModeData race = Built(LevelOf(GameMode::Pvp, {{"complete", 0}, {"rank_1", 3}}));
  // No place has been reported yet, and the reversed target starts out passed, so only the track
  // holds the race open. Completing the track is then enough for a pass.
  EXPECT_TRUE(race.targets.back().IsPass());
  EXPECT_FALSE(race.targets.front().IsPass());  // the track of a race is not optional
  EXPECT_EQ(race.IsPass(false), 0);             // the run may go on
  EXPECT_EQ(race.IsPass(true), -1);
  race.CompletedTrack();
  EXPECT_EQ(race.IsPass(false), 1);
}

}  // namespace
}  // namespace tarmac::test
