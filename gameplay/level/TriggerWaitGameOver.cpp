/*
 * Moves on right after the base check, without TriggerWaitComplete's wait for the frame's end.
 */
#include "gameplay/level/TriggerWaitGameOver.hpp"

#include "framework/GameStateManager.hpp"

engine::Routine TriggerWaitGameOver::IECheck() {
  co_await TriggerGameState::IECheck();
  if (IsPlaying()) GameStateManager::WaitGameOver();
}
