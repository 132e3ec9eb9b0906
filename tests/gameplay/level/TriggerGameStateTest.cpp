// State triggers: which colliders start a check, the wait, cancelling by the same collider, the
// "wholly inside" rule on a real car, and what each kind does once its check has ended.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.hpp"
#include "gameplay/level/TriggerCheckingResult.hpp"
#include "gameplay/level/TriggerGameState.hpp"
#include "gameplay/level/TriggerWaitComplete.hpp"
#include "gameplay/level/TriggerWaitGameOver.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

class TriggerGameStateTest : public LevelTest {
 protected:
  // A state trigger of kind T on a 6 × 4 × 10 m volume at z 15..25, counting its `onComplete`.
  template <class T = TriggerGameState>
  T* Trigger(float timeDetect = 0.0f, bool mustInside = false) {
    T* trigger = Volume({5.0f, 1.0f, 20.0f}, {6.0f, 4.0f, 10.0f})->AddComponent<T>();
    trigger->timeDetect = timeDetect;
    trigger->mustInside = mustInside;
    trigger->onComplete.Bind([this] { ++completions; });
    Step();
    return trigger;
  }

  // The player's car standing with its centre at z.
  void PlaceCar(float z) {
    player->SetPosition({5.0f, 0.05f, z}, engine::Quaternion::identity());
    Step(2);
  }

  int completions = 0;
};

TEST_F(TriggerGameStateTest, OnlyThePlayersTaggedCarStartsACheckAndOnlyInPlay) {
  Bot();
  engine::Collider* untagged = Volume({40.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true)->GetComponent<engine::Collider>();
  engine::Collider* staticTagged = Volume({45.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true)->GetComponent<engine::Collider>();
  staticTagged->gameObject()->set_tag(kTag);
  TriggerGameState* trigger = Trigger();
  EXPECT_TRUE(trigger->detecter->isTrigger());
  for (engine::Collider* other : {botBody, untagged, staticTagged}) trigger->OnTriggerEnter(other);
  EXPECT_EQ(completions, 0);

  GameStateManager::Pause();
  trigger->OnTriggerEnter(playerBody);
  EXPECT_EQ(completions, 0);
  GameStateManager::Play();
  // Without a wait the check ends in the same call.
  trigger->OnTriggerEnter(playerBody);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(trigger->isChecking);
  EXPECT_EQ(trigger->lastDetector.get(), playerBody);
}

TEST_F(TriggerGameStateTest, ACheckWaitsItsTimeAndOnlyTheSameColliderLeavingCancelsIt) {
  Bot();
  TriggerGameState* trigger = Trigger(1.0f);
  trigger->OnTriggerEnter(playerBody);
  EXPECT_TRUE(trigger->isChecking);
  Step(30);
  trigger->OnTriggerEnter(botBody);  // ignored while checking, as is another collider leaving
  trigger->OnTriggerExit(botBody);
  Step(40);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(trigger->isChecking);

  trigger->OnTriggerEnter(playerBody);
  Step(30);
  trigger->OnTriggerExit(playerBody);
  EXPECT_FALSE(trigger->isChecking);
  Step(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TriggerGameStateTest, ACheckThatOutlastsPlayEndsSilently) {
  TriggerGameState* trigger = Trigger(1.0f);
  trigger->OnTriggerEnter(playerBody);
  GameStateManager::WaitGameOver();
  Step(90);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(trigger->isChecking);
}

TEST_F(TriggerGameStateTest, AMustInsideCheckStartsOnlyWithTheCarWhollyInsideAndSurvivesItStickingOut) {
  Trigger(1.0f, true);
  PlaceCar(13.5f);  // the body reaches 2 m into the volume
  Step(120);
  EXPECT_EQ(completions, 0);
  PlaceCar(20.0f);
  Step(30);
  PlaceCar(24.5f);  // sticks out at the far end
  Step(40);
  EXPECT_EQ(completions, 1);
}

TEST_F(TriggerGameStateTest, TheGameOverKindMovesTheStateAtOnceAndTheCompleteKindAtTheEndOfTheFrame) {
  auto* over = Trigger<TriggerWaitGameOver>();
  over->OnTriggerEnter(playerBody);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);
  EXPECT_EQ(completions, 1);

  GameStateManager::Play();
  auto* complete = Trigger<TriggerWaitComplete>();
  complete->OnTriggerEnter(playerBody);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  Step();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(TriggerGameStateTest, TheJudgingKindEndsTheQuestByWhetherItPassedATarget) {
  for (bool passed : {true, false}) {
    SCOPED_TRACE(passed);
    GameStateManager::Play();
    StageLevel& quest = Mission(GameMode::Megaramp);
    if (passed) quest.set_currentValue(1);
    auto* judge = Trigger<TriggerCheckingResult>();
    judge->questType = GameMode::Megaramp;
    judge->OnTriggerEnter(playerBody);
    Step();
    EXPECT_EQ(GameStateManager::CurrentState(), passed ? GameState::WaitComplete : GameState::WaitGameOver);
    engine::Destroy(judge->gameObject());
    Step(150);
  }
}

}  // namespace
}  // namespace tarmac::test
