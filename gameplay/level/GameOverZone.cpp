/*
 * Fails the level on the game state alone; the driver passed in is not looked at.
 */
#include "gameplay/level/GameOverZone.hpp"

#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"

void GameOverZone::DoContact(PlayerControllerBase*) {
  if (GameStateManager::CurrentState() == GameState::Play) GameplayController::LevelFailed();
}
