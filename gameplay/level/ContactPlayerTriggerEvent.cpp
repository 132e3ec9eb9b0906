/*
 * Lets a contact through by comparing pointers with the current player car; a null driver never
 * matches, even while there is no player car.
 */
#include "gameplay/level/ContactPlayerTriggerEvent.hpp"

#include "gameplay/GameplayController.hpp"

void ContactPlayerTriggerEvent::PlayerTriggerEvent(PlayerControllerBase* driver) {
  if (driver && driver == GameplayController::PlayerController()) DoAction.Invoke();
}
