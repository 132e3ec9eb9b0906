/*
 * Applies the same check at the contact and again after the wait, and keeps the running wait in
 * `pending_` so that a later contact, an exit or destruction can cancel it.
 */
#include "gameplay/level/GameCompleteZone.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"

namespace {
// A car that may finish: the game in Play, the car neither teleporting nor wrecked.
bool MayComplete(const PlayerControllerBase* driver) {
  return driver && GameStateManager::CurrentState() == GameState::Play && !driver->teleportProcess &&
         !driver->damageProcess;
}
}  // namespace

void GameCompleteZone::DoContact(PlayerControllerBase* driver) {
  if (!MayComplete(driver)) return;
  // Comes after the check, so a contact that may not complete leaves a running wait alone.
  StopCoroutine();
  if (delayToComplete > 0.0f)
    pending_ = StartCoroutine(WaitToComplete(driver));
  else
    GameplayController::LevelComplete();
}

void GameCompleteZone::DoExitContact(PlayerControllerBase*) { StopCoroutine(); }

void GameCompleteZone::OnDestroy() { StopCoroutine(); }

void GameCompleteZone::StopCoroutine() {
  // Qualified because the method of the same name in this class hides the base one.
  if (pending_) engine::MonoBehaviour::StopCoroutine(pending_);
  pending_ = {};
}

engine::Routine GameCompleteZone::WaitToComplete(engine::Ref<PlayerControllerBase> driver) {
  co_await engine::WaitForSeconds{delayToComplete};
  // Cleared before completing, so a StopCoroutine call made from within LevelComplete does not try
  // to stop this routine while it runs.
  pending_ = {};
  if (MayComplete(driver.get())) GameplayController::LevelComplete();
}
