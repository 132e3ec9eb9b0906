// Collect points: a real car driven through a row of them scores its JumpCrash quest, a computer car
// leaves them be, a point counts once, and a summary point has the quest judged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/level/QuestTargetPointCollect.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

// Most tests stage a JumpCrash mission, place points with Point() and then either drive the car
// through them or call the trigger callback directly. Each value a point reports through its event
// lands in the shared list, so a test can compare the quest's own count, the HUD toasts and the
// event against one another.
class QuestTargetPointCollectTest : public LevelTest {
 protected:
  // Places a thin trigger across the road, centred on x 5 and only 1 m deep, so points 10 m apart
  // never overlap. The mode and listener are set before the step, so they are in place by the
  // first frame the point lives through.
  QuestTargetPointCollect* Point(float z, GameMode mode = GameMode::JumpCrash) {
    auto* point = Volume({5.0f, 1.0f, z}, {8.0f, 2.0f, 1.0f})->AddComponent<QuestTargetPointCollect>();
    point->questType = mode;
    point->OnColect.Bind([this](int value) { collected.push_back(value); });
    Step();
    return point;
  }

  std::vector<int> collected;
};

TEST_F(QuestTargetPointCollectTest, ACarDrivenThroughTheRowScoresEachPointOnce) {
  StageLevel& quest = Mission(GameMode::JumpCrash, {1, 2, 3});
  for (float z : {15.0f, 25.0f, 35.0f}) Point(z);
  ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > 45.0f; }));
  EXPECT_EQ(quest.currentValue(), 3);
  // Three points of value 1 bring the count to 3, which meets the last of the targets 1, 2 and 3;
  // the index is zero-based, hence 2.
  EXPECT_EQ(quest.completeIndex, 2);
  EXPECT_EQ(collected, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(hud->toasts, (std::vector<std::string>{"JumpCrash 1/3 0.5", "JumpCrash 2/3 0.5", "JumpCrash 3/3 0.5"}));
}

TEST_F(QuestTargetPointCollectTest, AComputerCarLeavesThePointToThePlayer) {
  Bot()->set_state(PlayerState::Run);
  StageLevel& quest = Mission(GameMode::JumpCrash, {1, 2, 3});
  QuestTargetPointCollect* point = Point(30.0f);
  // The computer car goes first: had it used the point up, the player's entry below could no
  // longer score. The player then enters twice, and the count must stay at 1.
  point->OnTriggerEnter(botBody);
  EXPECT_FALSE(point->isCollect);
  point->OnTriggerEnter(playerBody);
  point->OnTriggerEnter(playerBody);
  EXPECT_EQ(quest.currentValue(), 1);
  EXPECT_EQ(collected, std::vector<int>{1});
}

TEST_F(QuestTargetPointCollectTest, OnlyJumpCrashShowsTheCountAndNoTargetsReadsNoughtOfNought) {
  Mission(GameMode::JumpCrash, {});
  Point(30.0f)->OnTriggerEnter(playerBody);
  EXPECT_EQ(hud->toasts, std::vector<std::string>{"JumpCrash 0/0 0.5"});
  // The first quest has to be over before another is staged. The toasts are cleared only after the
  // skip, so the final check sees just what the Megaramp point raises.
  quests->SkipMission();
  hud->toasts.clear();
  StageLevel& megaramp = Mission(GameMode::Megaramp);
  Point(32.0f, GameMode::Megaramp)->OnTriggerEnter(playerBody);
  EXPECT_EQ(megaramp.currentValue(), 1);
  EXPECT_TRUE(hud->toasts.empty());
}

TEST_F(QuestTargetPointCollectTest, ASummaryPointHasTheQuestJudged) {
  Mission(GameMode::JumpCrash, {1, 2, 3});
  QuestTargetPointCollect* last = Point(30.0f);
  last->isSummeryQuest = true;
  last->OnTriggerEnter(playerBody);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(QuestTargetPointCollectTest, AStoppedCarCollectsNothing) {
  StageLevel& quest = Mission(GameMode::JumpCrash, {1, 2, 3});
  QuestTargetPointCollect* point = Point(30.0f);
  player->Stop(true);
  point->OnTriggerEnter(playerBody);
  // Collecting directly goes round the trigger callback, so the stopped car has to be refused on
  // this path too.
  point->CollectPoint(player);
  EXPECT_EQ(quest.currentValue(), 0);
  EXPECT_FALSE(point->isCollect);
}

}  // namespace
}  // namespace tarmac::test
