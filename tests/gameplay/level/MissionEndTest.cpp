// The objects that end a mission: the finish and failure zones, and the jump end triggers that stop
// the car and give it its verdict.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/level/GameCompleteZone.hpp"
#include "gameplay/level/GameOverZone.hpp"
#include "gameplay/level/JumpResultTrigger.hpp"
#include "gameplay/level/ResultQuestTrigger.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

// Tests place their zone at x 5 and then either drive the player's car through it or call Contact
// themselves. Direct calls let them fix the exact frame at which a wait starts, which the delay
// checks below depend on.
class MissionEndTest : public LevelTest {
 protected:
  template <class T>
  T* At(float z) {
    T* object = Volume({5.0f, 1.0f, z}, {8.0f, 2.0f, 4.0f})->AddComponent<T>();
    // One frame runs before the zone is handed out, so the test works with an object that has
    // already been through an update.
    Step();
    return object;
  }
};

TEST_F(MissionEndTest, AFinishPadDrivenThroughCompletesUnlessLeavingItCancels) {
  for (bool exits : {false, true}) {
    SCOPED_TRACE(exits);
    Mission(GameMode::Megaramp);
    // The pad is placed relative to the car because the second round starts where the first drive
    // ended.
    auto* pad = At<GameCompleteZone>(PlayerZ() + 25.0f);
    pad->contactTarget = ContactObject::ContactTarget::Player;
    pad->useContactExit = exits;
    // The pad is 4 deep, so 8 past its centre is 6 past its far edge. The car has left the volume
    // by then, and the exit has had its chance to cancel the wait.
    ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > pad->transform()->position().z + 8.0f; }));
    EXPECT_EQ(player->state(), PlayerState::Run);
    Step(100);
    EXPECT_EQ(player->state(), exits ? PlayerState::Run : PlayerState::Complete);
    engine::Destroy(pad->gameObject());
    // The mission is dropped and the car set running again so that the next round can register its
    // own quest from a clean start.
    quests->SkipMission();
    player->Run();
    Step();
  }
}

TEST_F(MissionEndTest, AFinishPadWithoutDelayCompletesInTheContactAndIgnoresATeleportingCar) {
  Mission(GameMode::Megaramp);
  auto* pad = At<GameCompleteZone>(30.0f);
  // With no delay the state must change inside Contact itself, which is why no frame is stepped in
  // this test after the pad is placed.
  pad->delayToComplete = 0.0f;
  player->teleportProcess = true;
  EXPECT_TRUE(pad->Contact(player));
  EXPECT_EQ(pad->hitTime, 99998);  // the count is taken all the same
  EXPECT_EQ(player->state(), PlayerState::Run);
  // The teleport flag is cleared before pausing, so that the pause alone is what holds back the
  // second contact.
  player->teleportProcess = false;
  GameStateManager::Pause();
  pad->Contact(player);
  EXPECT_EQ(player->state(), PlayerState::Run);
  GameStateManager::Play();
  pad->Contact(player);
  EXPECT_EQ(player->state(), PlayerState::Complete);
}

TEST_F(MissionEndTest, AFinishPadKeepsOneWaitAndChecksTheCarAgainWhenItEnds) {
  Mission(GameMode::Megaramp);
  auto* pad = At<GameCompleteZone>(30.0f);
  pad->Contact(player);
  Step(60);
  pad->Contact(player);  // starts the wait again
  // By now 120 frames have passed since the first contact but 60 since the second. The 100 frames
  // that suffice at the end of this test would have completed the first wait, so a car still in
  // Run shows that it was replaced.
  Step(60);
  EXPECT_EQ(player->state(), PlayerState::Run);
  player->teleportProcess = true;  // a teleport began meanwhile
  Step(60);
  EXPECT_EQ(player->state(), PlayerState::Run);

  player->teleportProcess = false;
  // The wait that ended during the teleport was dropped, not postponed. Completing takes a new
  // contact, and the pad still accepts one.
  pad->Contact(player);
  Step(100);
  EXPECT_EQ(player->state(), PlayerState::Complete);
}

// The same zone is touched twice, first while the game waits for completion and then in play, so
// the game state is what decides the outcome.
TEST_F(MissionEndTest, AFailureZoneFailsTheMissionOnlyInPlay) {
  Mission(GameMode::Megaramp);
  auto* zone = At<GameOverZone>(30.0f);
  GameStateManager::WaitComplete();
  zone->Contact(player);
  EXPECT_NE(player->state(), PlayerState::Failed);
  GameStateManager::Play();
  player->Run();
  zone->Contact(player);
  EXPECT_EQ(player->state(), PlayerState::Failed);
}

TEST_F(MissionEndTest, TheJumpEndStopsTheCarThenGivesTheVerdictFixedAtTheContact) {
  for (bool passed : {true, false}) {
    SCOPED_TRACE(passed);
    GameStateManager::Play();
    player->Run();
    StageLevel& quest = Mission(GameMode::JumpCrash, {1, 2, 3});
    // The targets are 1, 2 and 3, so a value of 1 reaches the first of them and counts as a pass.
    // In the other round the value is left alone and the verdict is a failure.
    if (passed) quest.set_currentValue(1);
    hud->broken.clear();
    auto* landing = At<JumpResultTrigger>(30.0f);
    auto* pad = landing->gameObject()->AddComponent<ContactObject>();
    // The trigger is reached through the event of a ContactObject on the same object, so this also
    // covers the binding and not just the method.
    pad->onContact.Bind(landing, &JumpResultTrigger::Contact);
    pad->Contact(player);
    EXPECT_EQ(player->state(), PlayerState::Waiting);
    EXPECT_FALSE(player->carController->canControl);
    EXPECT_EQ(hud->broken, (std::vector<std::string>{"Drift", "AirTime"}));
    quest.set_currentValue(passed ? 0 : 1);  // later progress does not change the verdict
    // After 80 frames the car still waits and after 100 it has its verdict, so the delay lies
    // between about 1.3 and 1.7 seconds at 60 frames a second.
    Step(80);
    EXPECT_EQ(player->state(), PlayerState::Waiting);
    Step(20);
    EXPECT_EQ(player->state(), passed ? PlayerState::Complete : PlayerState::Failed);
    engine::Destroy(landing->gameObject());
    Step(150);
  }
}

TEST_F(MissionEndTest, TheJumpEndActsOnlyOnARunningCarInARunningMissionWithItsQuest) {
  auto* landing = At<JumpResultTrigger>(30.0f);
  landing->Contact(player);  // free roam
  EXPECT_EQ(player->state(), PlayerState::Run);
  Mission(GameMode::Megaramp);
  landing->Contact(player);  // no JumpCrash quest
  EXPECT_EQ(player->state(), PlayerState::Run);
  Mission(GameMode::JumpCrash);
  GameStateManager::Complete();
  landing->Contact(player);
  EXPECT_EQ(player->state(), PlayerState::Run);
  // A null car must be ignored without being dereferenced. Reaching the end of the test is the
  // check.
  landing->Contact(nullptr);
}

TEST_F(MissionEndTest, AnEndStateReachedDuringTheWaitLeavesTheCarWaiting) {
  StageLevel& quest = Mission(GameMode::JumpCrash);
  quest.set_currentValue(1);
  auto* landing = At<JumpResultTrigger>(30.0f);
  landing->Contact(player);
  // The contact was accepted and the quest passed, but the game state changed before the wait
  // ended. The state is tested again at that point, and no verdict is given.
  GameStateManager::Complete();
  Step(100);
  EXPECT_EQ(player->state(), PlayerState::Waiting);
}

TEST_F(MissionEndTest, ACancelledEndGivesTheCarBackItsRunAndControl) {
  Mission(GameMode::JumpCrash);
  // A partial mask is used because restoring Full by default would otherwise look the same as
  // restoring what the car had before the contact.
  const int gasAndSteering = 0b0110;
  player->SetControlSetting(gasAndSteering, false);
  auto* landing = At<JumpResultTrigger>(30.0f);
  landing->Contact(player);
  engine::EventSlot<> cancel;
  cancel.Bind(landing, &JumpResultTrigger::StopCoroutine);
  cancel.Invoke();
  EXPECT_EQ(player->state(), PlayerState::Run);
  EXPECT_EQ(player->controlSetting(), gasAndSteering);
  EXPECT_TRUE(player->carController->canControl);
  // This outlasts the delay, so a wait that survived the cancel would have changed the state by
  // now.
  Step(100);
  EXPECT_EQ(player->state(), PlayerState::Run);

  landing->Contact(player);
  // Destroying the trigger in mid-wait has to release the car as well, or it would stay in Waiting
  // with nothing left to end it.
  engine::Destroy(landing->gameObject());
  Step();
  EXPECT_EQ(player->state(), PlayerState::Run);
}

TEST_F(MissionEndTest, TheDesignersVerdictIsReadFromTheQuestOnceAndAnExitCancels) {
  StageLevel& quest = Mission(GameMode::JumpCrash, {1, 2, 3});
  auto* end = At<ResultQuestTrigger>(30.0f);
  end->isCheckingQuest = true;
  end->checkingType = GameMode::JumpCrash;
  end->Contact(player);
  EXPECT_EQ(player->state(), PlayerState::Waiting);
  end->ContactExit(player);
  EXPECT_EQ(player->state(), PlayerState::Run);

  // The first contact read the quest at value 0 and stored a failure. Raising the value to 1 would
  // pass a new reading, so the failure below shows that the stored result is reused even after an
  // exit.
  quest.set_currentValue(1);  // passed since the first reading
  end->Contact(player);
  EXPECT_FALSE(end->isCompleted);
  Step(100);
  EXPECT_EQ(player->state(), PlayerState::Failed);
}

}  // namespace
}  // namespace tarmac::test
