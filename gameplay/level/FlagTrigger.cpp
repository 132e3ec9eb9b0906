/*
 * Moves the object first and raises the event second, so listeners already find it at the player.
 */
#include "gameplay/level/FlagTrigger.hpp"

#include "engine/core/Transform.hpp"
#include "gameplay/GameplayController.hpp"

void FlagTrigger::SetPosition() {
  transform()->set_position(GameplayController::GetPlayerPosition());
  OnTrigger.Invoke();
}
