/*
 * Runs one cancellable, optionally delayed check for the player's car. Enter and stay events lead
 * to Detector, which filters the collider and starts the virtual IECheck, so a derived kind's
 * routine runs. isChecking blocks new starts until the check ends, is cancelled or the component
 * is disabled.
 */
#include "gameplay/level/TriggerGameState.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/level/LevelCar.hpp"

void TriggerGameState::Setup() {
  detecter = GetComponent<engine::Collider>();
  if (engine::Collider* own = detecter.get()) own->set_isTrigger(true);
  isChecking = false;
}

void TriggerGameState::Start() {
  if (!detecter) Setup();
}

// A deactivated trigger loses its running check; it must be able to start a new one.
void TriggerGameState::OnDisable() { isChecking = false; }

bool TriggerGameState::IsPlaying() { return GameStateManager::CurrentState() == GameState::Play; }

void TriggerGameState::OnTriggerEnter(engine::Collider* other) {
  if (!mustInside && !isChecking) Detector(other);
}

void TriggerGameState::OnTriggerStay(engine::Collider* other) {
  if (!mustInside || isChecking || !other) return;
  if (const engine::Collider* volume = detecter.get(); volume && BoundsInside(*other, *volume)) Detector(other);
}

void TriggerGameState::OnTriggerExit(engine::Collider* other) {
  // Another collider of the same car leaving does not cancel the check. Outside Play the check is
  // left to run on, and its own state test withholds onComplete.
  if (!IsPlaying() || !other || !other->CompareTag(kPlayerTag) || lastDetector.get() != other) return;
  StopAllCoroutines();
  // A stopped routine never reaches its own reset; without this line no new check could start.
  isChecking = false;
}

void TriggerGameState::Detector(engine::Collider* other) {
  if (!IsPlaying() || !other || !other->CompareTag(kPlayerTag)) return;
  const PlayerControllerBase* driver = DriverOfCollider(other);
  if (!driver || driver->isBot()) return;
  lastDetector = other;
  StopAllCoroutines();
  StartCoroutine(IECheck());
}

engine::Routine TriggerGameState::IECheck() {
  isChecking = true;
  if (timeDetect > 0.0f) co_await engine::WaitForSeconds{timeDetect};
  // Tested after the wait: with `timeDetect` at 2, the game may have left Play during those two
  // seconds.
  if (IsPlaying()) onComplete.Invoke();
  isChecking = false;
}
