/*
 * Exercises the stage catalogue: searching levels by index, id and mode, moving the current stage
 * and level, counting progress toward mission targets, and carrying play state through save
 * records. Most tests build the same small catalogue of two stages, change it through the stage or
 * level methods, and check the state left in the items. The save tests take records from a played
 * catalogue and apply them to a fresh one, which stands for the next launch. Trial end times also
 * pass through PlayerPrefs under the level's id, so those tests depend on both stores.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/FileData.hpp"
#include "data/GameConfig.hpp"
#include "data/GameData.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/Clock.hpp"
#include "tests/data/CatalogueFixture.hpp"

namespace tarmac::test {
namespace {

class StageDatasTest : public CatalogueTest {
 protected:
  // Two stages with mixed modes; level indexes 0 to 5 over the catalogue:
  //   s1: free (Free), t1 (Trial), p1 (Pvp), t2 (Trial)
  //   s2: t3 (Trial), p2 (Pvp)
  static StageDatas Catalogue() {
    StageDatas stages;
    const auto stage = [&](const std::string& id, std::vector<std::pair<std::string, GameMode>> levels) {
      Stage& s = stages.list.emplace_back(Item<Stage>(id));
      for (const auto& [levelId, mode] : levels) {
        StageLevel& level = s.levels.emplace_back(Item<StageLevel>(levelId));
        level.mode = mode;
        // One default mission per level, so that each level has a target to work with.
        level.missions.resize(1);
      }
    };
    stage("s1", {{"free", GameMode::Free}, {"t1", GameMode::Trial}, {"p1", GameMode::Pvp}, {"t2", GameMode::Trial}});
    stage("s2", {{"t3", GameMode::Trial}, {"p2", GameMode::Pvp}});
    // Must run once both stages are filled, because indexes continue across stages: s1 takes 0 to
    // 3 and s2 starts at 4. The searches below depend on these numbers.
    stages.UpdateIndex();
    return stages;
  }
  // A misspelt id does not fail here: the search falls back to the catalogue's first level, so the
  // caller would quietly work on "free".
  static StageLevel& Level(StageDatas& stages, const std::string& id) {
    return *stages.GetLevelById(id, GameMode::All);
  }
  static std::string IdOf(const StageLevel* level) { return level ? level->id : "none"; }

  GameConfig config;
};

// ---- searches ----

TEST_F(StageDatasTest, NextLevel) {
  StageDatas stages = Catalogue();
  // With All the answer is the next index whatever its mode: t1 has index 1, so p1 at index 2
  // follows.
  EXPECT_EQ(IdOf(stages.GetNextLevel(Level(stages, "t1"), GameMode::All)), "p1");
  EXPECT_EQ(IdOf(stages.GetNextLevel(Level(stages, "t2"), GameMode::All)), "t3");  // into the next stage
  EXPECT_EQ(IdOf(stages.GetNextLevel(Level(stages, "p2"), GameMode::All)), "free");  // wraps to index 0
  // The next index (3) whatever its mode, in the first stage holding a Trial at or after it.
  EXPECT_EQ(IdOf(stages.GetNextLevel(Level(stages, "p1"), GameMode::Trial)), "t2");
  // The first stage holding a Pvp at or after index 3 is s2, which has no index 3: the first level.
  EXPECT_EQ(IdOf(stages.GetNextLevel(Level(stages, "p1"), GameMode::Pvp)), "free");
}

TEST_F(StageDatasTest, PreviousLevelStaysInItsStage) {
  StageDatas stages = Catalogue();
  // The backward search filters by mode, so the Trial before t2 is t1 and p1 between them is
  // skipped. When nothing fits it returns null, unlike the forward search, which falls back to the
  // first level.
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "t2"), GameMode::Trial)), "t1");
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "t2"), GameMode::All)), "p1");
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "t1"), GameMode::Trial)), "none");  // first of its mode
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "t3"), GameMode::Trial)), "none");  // first of its stage
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "p2"), GameMode::Pvp)), "none");
  EXPECT_EQ(IdOf(stages.GetPrevLevel(Level(stages, "t1"), GameMode::Pvp)), "none");  // no stage with that mode there
}

TEST_F(StageDatasTest, LevelById) {
  StageDatas stages = Catalogue();
  EXPECT_EQ(IdOf(stages.GetLevelById("t3", GameMode::Trial)), "t3");
  // A known id under another mode counts as not found, and a failed search gives the first level
  // instead of null.
  EXPECT_EQ(IdOf(stages.GetLevelById("t3", GameMode::Pvp)), "free");
  EXPECT_EQ(IdOf(stages.GetLevelById("missing", GameMode::All)), "free");
  EXPECT_EQ(stages.totalLevel(), 6);
}

// ---- current level ----

TEST_F(StageDatasTest, CurrentLevelSettlesOnTheStageAndItsLevel) {
  StageDatas stages = Catalogue();
  stages.list[0].levels[2].isSelected = true;
  stages.list[0].levels[3].isSelected = true;
  EXPECT_EQ(IdOf(stages.currentLevel()), "p1");  // the first selected level
  // Reading the current level is expected to leave its stage owned and selected, so the getter is
  // not to be treated as a plain read.
  EXPECT_TRUE(stages.list[0].isOwner && stages.list[0].isSelected);
}

TEST_F(StageDatasTest, SettingTheCurrentLevelMovesStageAndLevel) {
  StageDatas stages = Catalogue();
  // This read may itself settle the current stage and level, so it comes before the recorder and
  // the log reset. Otherwise its effects could be counted with those of the setter.
  ASSERT_EQ(IdOf(stages.currentLevel()), "free");
  ChangeRecorder<Stage> changes(StageDatas::OnChanged());
  log->Clear();

  StageLevel& t3 = Level(stages, "t3");
  stages.set_currentLevel(&t3);
  stages.set_currentLevel(&t3);  // already current: nothing
  // Two calls but one entry: the comparison is by address and shows that the handler receives the
  // stage in the list, not a copy.
  EXPECT_EQ(changes.items, std::vector<Stage*>{&stages.list[1]});
  EXPECT_EQ(stages.currentLevel(), &t3);
  EXPECT_TRUE(stages.list[1].isOwner && t3.isOwner && t3.isSelected);
  EXPECT_FALSE(stages.list[0].isSelected);
  EXPECT_EQ(log->messages(engine::LogType::Log),
            (std::vector<std::string>{"Stage Current OnChanged s2", "StageLevelData Changed: s2 - t3"}));
}

TEST_F(StageDatasTest, NextLevelMechanism) {
  StageDatas stages = Catalogue();
  Stage& s1 = stages.list[0];
  s1.set_currentLevel(&s1.levels[3]);
  s1.UnLockNextLevel();  // from the last level: the stage's first
  EXPECT_TRUE(s1.levels[0].isUnlocked);
  // nextableIndex holds a pending move. UnLockNextLevel stores the target's position within the
  // stage, GetCurrentOrNextLevel carries the move out and sets it back to -1, and a second call
  // then finds nothing pending.
  EXPECT_EQ(s1.nextableIndex, 0);
  EXPECT_EQ(s1.GetCurrentOrNextLevel(), &s1.levels[0]);
  EXPECT_EQ(s1.nextableIndex, -1);
  EXPECT_FALSE(s1.levels[3].isSelected);
  EXPECT_EQ(s1.GetCurrentOrNextLevel(), &s1.levels[0]);  // nothing pending: the current level
}

// ---- progress toward targets ----

class StageLevelProgress : public CatalogueTest {
 protected:
  // The order matters. The missions must be there before Init, which walks their targets, and the
  // handler is added after it, because Init removes handlers. The handler captures the fixture and
  // not the level, so it stays valid when the level is returned by value.
  StageLevel Level(GameMode mode, std::vector<std::int32_t> targets) {
    StageLevel level = Item<StageLevel>("race");
    level.mode = mode;
    for (std::int32_t t : targets) level.missions.emplace_back().target = t;
    level.Init(config);
    level.onCompleted.Add(&completions, [this](std::int32_t v) { completions.push_back(v); });
    return level;
  }

  GameConfig config;
  std::vector<std::int32_t> completions;
};

TEST_F(StageLevelProgress, ARaceCountsPlacesDown) {
  StageLevel race = Level(GameMode::Pvp, {3, 2, 1});
  EXPECT_TRUE(race.reverse);
  // A race starts at 4, one place worse than the first target of 3, so no target counts as passed
  // yet.
  EXPECT_EQ(race.currentValue(), 4);
  EXPECT_EQ(race.currentTarget, 3);
  EXPECT_EQ(race.completeIndex, -1);

  // Second place passes the targets 3 and 2, at indexes 0 and 1, and leaves 1 as the current
  // target. That makes the level complete but not wholly complete, and the handler stays silent
  // until the last target is passed.
  race.set_currentValue(2);
  EXPECT_EQ(race.completeIndex, 1);
  EXPECT_EQ(race.currentTarget, 1);
  EXPECT_TRUE(race.isComplete());
  EXPECT_FALSE(race.isCompleteAll());
  EXPECT_TRUE(completions.empty());

  race.set_currentValue(1);
  EXPECT_TRUE(race.isCompleteAll());
  EXPECT_EQ(completions, std::vector<std::int32_t>{1});
  race.set_currentValue(0);  // every target passed: ignored
  EXPECT_EQ(race.currentValue(), 1);
}

TEST_F(StageLevelProgress, TargetsAreWalkedWholeAndTheValueMustChange) {
  // The targets are out of order on purpose, to show that the walk does not stop at the first one
  // it fails to reach.
  StageLevel level = Level(GameMode::JumpCrash, {1, 5, 3});
  EXPECT_EQ(level.currentTarget, 1);
  level.set_currentValue(3);  // passes 1 and, walking on, 3 (but not 5)
  EXPECT_EQ(level.completeIndex, 2);
  // The index of the last target passed decides, so the level counts as wholly complete although 5
  // was not reached.
  EXPECT_TRUE(level.isCompleteAll());
  EXPECT_EQ(completions, std::vector<std::int32_t>{3});

  StageLevel same = Level(GameMode::Trial, {0, 2});
  EXPECT_EQ(same.completeIndex, 0);  // Init's walk passes a target of 0
  same.set_currentValue(0);          // the value it holds: nothing, though it would pass
  EXPECT_EQ(same.completeIndex, 0);
  same.set_currentValue(1);  // changed, but below the current target
  EXPECT_EQ(same.completeIndex, 0);
}

TEST_F(StageLevelProgress, InitClearsHandlersAndTakesTheConfiguredTimeOut) {
  config.set_questTimeOut(20.0f);  // 30 s or less reads as 90
  EXPECT_EQ(Level(GameMode::Trial, {1}).timeOut, 90.0f);
  config.set_questTimeOut(120.0f);
  StageLevel level = Level(GameMode::Trial, {1});
  // The level is used up first, with 3 seconds left, its target passed and one completion
  // reported. The checks after the second Init therefore show a real reset and not the starting
  // state.
  level.timeLeft = 3.0f;
  level.set_currentValue(1);
  ASSERT_EQ(completions.size(), 1u);
  level.Init(config);
  EXPECT_EQ(level.timeOut, 120.0f);
  EXPECT_EQ(level.timeLeft, 120.0f);
  EXPECT_EQ(level.completeIndex, -1);
  EXPECT_EQ(level.currentValue(), 0);
  level.set_currentValue(1);
  EXPECT_EQ(completions.size(), 1u);  // the handler went with Init
}

TEST_F(StageLevelProgress, ALevelWithoutTargetsIsCompleteAndIgnoresValues) {
  StageLevel level = Level(GameMode::Free, {});
  // With no targets nothing is left to pass, so the level is complete from the start and later
  // values are dropped.
  EXPECT_TRUE(level.isCompleteAll());
  level.set_currentValue(5);
  EXPECT_EQ(level.currentValue(), 0);
  EXPECT_EQ(level.GetMission(1), nullptr);
  EXPECT_EQ(level.GetRewardValue(CurrencyType::Soft), 0.0f);
}

TEST_F(StageLevelProgress, MissionLookupAndRewards) {
  StageLevel level = Level(GameMode::JumpCrash, {1, 2, 3});
  EXPECT_EQ(level.GetMission(2), &level.missions[1]);
  EXPECT_EQ(level.GetRewardValue(CurrencyType::Soft), 1000.0f);  // the default rewards
  EXPECT_EQ(level.GetRewardValue(CurrencyType::Level), 100.0f);
  EXPECT_EQ(level.GetRewardValue(CurrencyType::Hard), 0.0f);
  // A number that matches no mission gives the first one. Null comes back only when the level has
  // no missions at all, as in the test above.
  EXPECT_EQ(level.GetMission(9), &level.missions[0]);
}

// ---- save and restore ----

TEST_F(StageDatasTest, SaveListRecordsEveryStageAndLevelAndMirrorsTrials) {
  StageDatas stages = Catalogue();
  StageLevel& t2 = Level(stages, "t2");
  t2.set_currentRank(2);
  t2.bestRecord = 12.5f;
  t2.totalPlay = 4;
  t2.description = "designer text";
  const std::int64_t end = engine::Clock::NowTicks() + engine::Clock::TicksPerDay;
  // The trial of t3 is set in the preferences alone, so finding it in the record below shows that
  // saveDataList reads it from there.
  engine::PlayerPrefs::SetString("t3", std::to_string(end));

  const std::vector<StageData> records = stages.saveDataList();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].saveLevels.size(), 4u);
  ASSERT_EQ(records[1].saveLevels.size(), 2u);
  const StageLevelData& saved = records[0].saveLevels[3];
  EXPECT_EQ(saved.id, "t2");
  EXPECT_EQ(saved.currentRank(), 2);
  EXPECT_EQ(saved.bestRecord, 12.5f);
  EXPECT_EQ(saved.totalPlay, 4);
  // Designer text is left out of the record.
  EXPECT_EQ(saved.description, "");
  EXPECT_EQ(records[1].saveLevels[0]._timeTrial, end);
  // A level without a trial is mirrored as "0" instead of being skipped. The check after it shows
  // that the preferences have also been written out.
  EXPECT_EQ(engine::PlayerPrefs::GetString("t2"), "0");
  EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());
}

TEST_F(StageDatasTest, RestoreMatchesStagesAndTheirLevelsById) {
  StageDatas played = Catalogue();
  Level(played, "t3").count = 2;
  Level(played, "p2").totalWin = 3;
  played.list[1].isOwnerBy = CurrencyType::Ad;
  std::vector<StageData> records = played.saveDataList();
  // Swapped, so that matching by position would put the values on the wrong stages.
  std::swap(records[0], records[1]);
  // This is t1 with 99 wins under s2. Levels are looked up inside their own stage, so t1 in s1
  // must keep 0 wins.
  records[0].saveLevels.push_back(records[1].saveLevels[1]);  // a level of s1 under s2: never applied
  records[0].saveLevels.back().totalWin = 99;
  // A stage the catalogue no longer has, carrying a copy of t3 with a count of 50. It comes last,
  // so if level ids alone decided, it would overwrite the 2 expected for t3.
  StageData removed;
  removed.id = "removed";
  removed.saveLevels = records[0].saveLevels;
  removed.saveLevels[0].count = 50;
  records.push_back(removed);

  StageDatas restored = Catalogue();
  restored.list[1].isOwnerBy = CurrencyType::Hard;  // designer data
  Level(restored, "t1").isOwnerBy = CurrencyType::Hard;
  restored.UpdateFromSaveData(records);
  EXPECT_EQ(Level(restored, "t3").count, 2);
  EXPECT_EQ(Level(restored, "p2").totalWin, 3);
  EXPECT_EQ(Level(restored, "t1").totalWin, 0);
  // The records do not store how an item was obtained, so the designer's value stays.
  EXPECT_EQ(restored.list[1].isOwnerBy, CurrencyType::Hard);
  EXPECT_EQ(Level(restored, "t1").isOwnerBy, CurrencyType::Hard);
}

struct UnlockCase {
  const char* name;
  const char* level;
  bool savedUnlocked;
  std::int32_t rankOfPrevious;  // of the previous level of its mode, when it has one
  bool unlocked;
  // Lets a failing row print its name instead of the raw bytes of the struct.
  friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
};

class StageUnlockRule : public StageDatasTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(StageUnlockRule, AfterARestore) {
  const UnlockCase& c = GetParam();
  StageDatas played = Catalogue();
  StageLevel& level = Level(played, c.level);
  level.isUnlocked = c.savedUnlocked;
  // The first level of its mode in its stage has no previous one, and for such rows the rank is
  // not used.
  if (StageLevel* prev = played.GetPrevLevel(level, level.mode)) prev->set_currentRank(c.rankOfPrevious);

  StageDatas restored = Catalogue();
  // Each flag starts as the opposite of the expected result, so the restore has to write both true
  // and false for the rows to pass.
  for (Stage& s : restored.list)
    for (StageLevel& l : s.levels) l.isUnlocked = !c.unlocked;  // the designer's flag does not decide
  restored.UpdateFromSaveData(played.saveDataList());
  EXPECT_EQ(Level(restored, c.level).isUnlocked, c.unlocked);
}

// A level opens when it has no previous level of its mode in its stage, when that previous level
// has a rank, or when it was saved as unlocked. For t2 the previous one is t1: rank 1 opens it,
// and rank 0 leaves it locked unless the saved flag is set.
INSTANTIATE_TEST_SUITE_P(Rows, StageUnlockRule,
                         ::testing::Values(UnlockCase{"CatalogueFirstLevel", "free", false, 0, true},
                                           UnlockCase{"FirstOfItsModeInItsStage", "t1", false, 0, true},
                                           UnlockCase{"FirstOfItsStage", "t3", false, 0, true},
                                           UnlockCase{"PreviousOfItsModeRanked", "t2", false, 1, true},
                                           UnlockCase{"PreviousNotRanked", "t2", false, 0, false},
                                           UnlockCase{"UnlockedDuringPlay", "t2", true, 0, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StageDatasTest, UnlocksAndTrialsSurviveASaveAndRestart) {
  const std::int64_t end = engine::Clock::NowTicks() + engine::Clock::TicksPerDay;
  {
    StageDatas stages = Catalogue();
    Stage& s1 = stages.list[0];
    stages.set_currentLevel(&Level(stages, "t1"));
    s1.UnLockNextLevel();  // "p1" passed every target of "t1"
    // Unlocking does not select the new level, and the next unlock counts from the current one, so
    // p1 has to be made current first.
    stages.set_currentLevel(&Level(stages, "p1"));
    s1.UnLockNextLevel();  // and "t2" after "p1"
    Level(stages, "p2").set_timeTrial(end);
    GameData data;
    data.stageDatas = stages.saveDataList();
    FileData::Save("game", data);
  }
  // Must come after saveDataList, which mirrors trial ends into the preferences and would put the
  // key back.
  engine::PlayerPrefs::DeleteKey("p2");  // the save file alone carries the trial back
  const std::optional<GameData> loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  StageDatas stages = Catalogue();
  // Clears the catalogue's own flags, so that what is unlocked at the end comes from the restore.
  for (Stage& s : stages.list)
    for (StageLevel& l : s.levels) l.isUnlocked = false;
  stages.UpdateFromSaveData(loaded->stageDatas);

  EXPECT_TRUE(Level(stages, "p1").isUnlocked);
  // The telling case: t1 has no rank here, so the saved flag alone can open t2, while p1 would
  // open anyway as the first Pvp of its stage.
  EXPECT_TRUE(Level(stages, "t2").isUnlocked);
  EXPECT_TRUE(Level(stages, "p2").isTrial());
  // The restore also writes the trial's end back into the preferences.
  EXPECT_EQ(engine::PlayerPrefs::GetString("p2"), std::to_string(end));
  EXPECT_EQ(IdOf(stages.list[0].currentLevel()), "p1");
}

TEST_F(StageDatasTest, UnlockAllRanksEveryLevel) {
  StageDatas stages = Catalogue();
  stages.UnlockAll();
  for (Stage& s : stages.list) {
    EXPECT_TRUE(s.isUnlocked && s.isOwner);
    for (StageLevel& l : s.levels) EXPECT_TRUE(l.isUnlocked && l.currentRank() == 3);
  }
}

// ---- designer tools ----

TEST_F(StageDatasTest, DesignerToolsNumberAndNameTheCatalogue) {
  StageDatas stages = Catalogue();
  stages.list[1].description = "STREET RACE";
  stages.list[1].levels[1].missions.resize(3);
  stages.list[1].levels[1].missions[2].name = "Top Three";
  // A number no level should end up with, so that the indexes checked below must come from
  // ResetData.
  for (Stage& s : stages.list)
    for (StageLevel& l : s.levels) l.index = 40;
  stages.ResetData();

  EXPECT_EQ(stages.list[1].index, 1);
  // Level indexes run across the catalogue, four levels of s1 plus one before it making 5, while
  // mission indexes start again at 0 in each level.
  EXPECT_EQ(stages.list[1].levels[1].index, 5);
  EXPECT_EQ(stages.list[1].levels[1].missions[2].index, 2);
  // Names count from 1, so index 1 becomes "STAGE 2", and the id is that name in lower case with
  // underscores.
  EXPECT_EQ(stages.list[1].name, "STAGE 2");
  EXPECT_EQ(stages.list[1].id, "stage_2");
  // Built from the stage's description and the level's place within the stage, counted from 1 and
  // padded to three digits.
  EXPECT_EQ(stages.list[1].levels[1].description, "STREET RACE 002");
  EXPECT_EQ(stages.list[1].levels[1].missions[2].id, "top_three");
  // The first level of a stage comes out locked here, although the rule applied after a restore
  // would open it.
  EXPECT_FALSE(stages.list[1].levels[0].isUnlocked);
  EXPECT_EQ(stages.list[1].levels[0].count, 0);
}

}  // namespace
}  // namespace tarmac::test
