/*
 * Looks up a driver from a collider and quests from a driver, passing null through at each step,
 * and tests one box against another.
 */
#include "gameplay/level/LevelCar.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/QuestController.hpp"

PlayerControllerBase* DriverOfCollider(engine::Collider* collider) {
  engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  return body ? body->GetComponent<PlayerControllerBase>() : nullptr;
}

bool BoundsInside(const engine::Collider& inner, const engine::Collider& outer) {
  const engine::Bounds box = inner.bounds();
  const engine::Bounds volume = outer.bounds();
  // Two opposite corners are enough for axis-aligned boxes: when both lie inside, so do the other
  // six.
  return volume.Contains(box.min()) && volume.Contains(box.max());
}

QuestController* QuestControllerOf(const PlayerControllerBase* driver) {
  // The cast gives null when the car's controller is of another type.
  return driver ? dynamic_cast<QuestController*>(driver->questController()) : nullptr;
}
