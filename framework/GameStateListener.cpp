/*
 * Subscribes from Awake to OnDestroy, not from enable to disable, so that listeningOnDisable can
 * work; the handler filters by enabled flag and state.
 */
#include "framework/GameStateListener.hpp"

#include "framework/GameStateManager.hpp"

void GameStateListener::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &GameStateListener::OnGameStateChanged);
}

void GameStateListener::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &GameStateListener::OnGameStateChanged);
}

void GameStateListener::OnGameStateChanged(GameState current, GameState /*last*/, const GameStateData& /*data*/) {
  if ((isActive_ || listeningOnDisable) && current == state) onStateChanged.Invoke();
}
