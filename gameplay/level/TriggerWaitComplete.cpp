/*
 * Adds a wait for the frame's end and a second Play test to the base check.
 */
#include "gameplay/level/TriggerWaitComplete.hpp"

#include "framework/GameStateManager.hpp"

engine::Routine TriggerWaitComplete::IECheck() {
  co_await TriggerGameState::IECheck();
  co_await engine::WaitForEndOfFrame{};
  if (IsPlaying()) GameStateManager::WaitComplete();
}
