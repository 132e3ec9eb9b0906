/*
 * Resolves the touching collider to a flight balance component and writes its force scale on entry
 * and exit; colliders that lead to none are ignored.
 */
#include "gameplay/level/TriggerScaleCarFlightAutoBalance.hpp"

#include "cars/CarFlightAutoBalance.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace {

CarFlightAutoBalance* BalanceOf(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return nullptr;
  // The tag is read from the collider but the component from its body, so a collider without a
  // body yields none.
  engine::Rigidbody* body = other->attachedRigidbody();
  return body ? body->GetComponent<CarFlightAutoBalance>() : nullptr;
}

}  // namespace

void TriggerScaleCarFlightAutoBalance::OnTriggerEnter(engine::Collider* other) {
  if (CarFlightAutoBalance* balance = BalanceOf(other)) balance->flightStabilizationForceScale = scale;
}

void TriggerScaleCarFlightAutoBalance::OnTriggerExit(engine::Collider* other) {
  // Writes a fixed 1, not the value found on entry.
  if (CarFlightAutoBalance* balance = BalanceOf(other)) balance->flightStabilizationForceScale = 1.0f;
}
