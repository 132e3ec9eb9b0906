/*
 * Filters contacts by game state, then picks one of the car's two teleport calls.
 */
#include "gameplay/level/TeleportZone.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"

namespace {

bool Playing() {
  // The states after a run's end count too, so a car still moving then is also brought back.
  switch (GameStateManager::CurrentState()) {
    case GameState::Play:
    case GameState::Complete:
    case GameState::GameOver:
    case GameState::Restart:
      return GameplayController::state() != GameplayController::State::AcceptQuest;
    default:
      return false;
  }
}

}  // namespace

void TeleportZone::DoContact(PlayerControllerBase* car) {
  if (!car || !Playing()) return;
  // Until a first point has been collected, the flag has no effect and the car's own rule applies.
  if (useTeleportPoints && currentPoint)
    car->TeleportToPoint(currentPoint.get());
  else
    car->CheckAndTeleport(kTeleportDelay, true, false);
}
