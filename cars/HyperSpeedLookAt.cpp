/*
 * Decides at each Ready whether the effect's object is destroyed or shown and aimed. The
 * subscription lasts from Awake to OnDestroy, independent of the object's active state, so a
 * hidden effect stays subscribed and can be shown again.
 */
#include "cars/HyperSpeedLookAt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "framework/GameStateManager.hpp"

void HyperSpeedLookAt::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &HyperSpeedLookAt::OnGameStateChanged);
}

void HyperSpeedLookAt::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &HyperSpeedLookAt::OnGameStateChanged);
}

void HyperSpeedLookAt::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  if (current != GameState::Ready) return;
  const PlayerControllerBase* car = playerController.get();
  if (!car || car->isBot()) {
    engine::Destroy(gameObject());
    return;
  }
  SetActive(true);
}

void HyperSpeedLookAt::SetActive(bool active) {
  if (!active) {
    gameObject()->SetActive(false);
    return;
  }
  engine::LookAtConstraint* constraint = lookAtConstraint.get();
  // Checked before activation, so an incomplete setup leaves the object's active state unchanged.
  if (!particle || !constraint) return;
  gameObject()->SetActive(true);
  AimAtCamera(*constraint);
}

void HyperSpeedLookAt::AimAtCamera(engine::LookAtConstraint& constraint) {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the handle is cleared, while the constraint keeps the sources it had.
  mainCameraTransform = camera ? camera->transform() : nullptr;
  if (!camera) {
    engine::Debug::LogWarning("HyperSpeedLookAt: no main camera; the speed lines keep their direction");
    return;
  }
  // SetSource needs an existing index 1. A constraint with no sources gets two empty ones of
  // weight 0, one with a single source gets one, and the call below then fills index 1.
  if (constraint.sourceCount() <= kCameraSource) {
    engine::Debug::LogWarning("HyperSpeedLookAt: the look-at constraint has no camera source; one is added");
    while (constraint.sourceCount() <= kCameraSource) constraint.AddSource({nullptr, 0.0f});
  }
  constraint.SetSource(kCameraSource, {camera->transform(), kCameraWeight});
}
