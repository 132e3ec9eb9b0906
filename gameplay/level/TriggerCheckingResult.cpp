/*
 * Extends the base check with a verdict from the player's quest controller.
 */
#include "gameplay/level/TriggerCheckingResult.hpp"

#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/level/LevelCar.hpp"

engine::Routine TriggerCheckingResult::IECheck() {
  co_await TriggerGameState::IECheck();
  co_await engine::WaitForEndOfFrame{};
  // Needed again, since the base routine also ends normally when the game has left Play during its
  // wait.
  if (!IsPlaying()) co_return;
  if (auto* quests = QuestControllerOf(GameplayController::PlayerController()))
    quests->CalculateQuestResult(questType);
}
