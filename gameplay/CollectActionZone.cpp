/*
 * Runs a countdown for the player's car inside a trigger volume. Entries start it and count the
 * car's colliders, exits count them back, and Update takes the time down and fires the action.
 */
#include "gameplay/CollectActionZone.hpp"

#include <algorithm>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "gameplay/level/LevelCar.hpp"

void CollectActionZone::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  PlayerControllerBase* driver = DriverOfCollider(other);
  if (!driver || driver->statistics.id != 1) return;
  if (counting_ && player.get() == driver) {
    ++inside_;  // another collider of the counting car
    return;
  }
  player = driver;
  inside_ = 1;
  counting_ = true;
  remaining_ = timeAccept;
  OnEnter(driver);
}

void CollectActionZone::OnTriggerExit(engine::Collider* other) {
  if (!counting_ || !other || DriverOfCollider(other) != player.get()) return;
  // With two colliders inside, the first exit leaves 1 and the countdown goes on.
  if (--inside_ > 0) return;
  OnExit(player.get());
  Cancel();
}

void CollectActionZone::Update() {
  if (!counting_) return;
  remaining_ = std::max(remaining_ - engine::Time::deltaTime(), 0.0f);
  if (remaining_ > 0.0f) return;
  // Cancelled first, so the action runs once per countdown.
  Cancel();
  DoAction(player.get());
}

void CollectActionZone::OnDisable() { Cancel(); }

void CollectActionZone::Cancel() {
  counting_ = false;
  inside_ = 0;
}
