/*
 * Writes to the body that CarBody finds and does nothing without one. Earlier values are not kept,
 * so nothing here can restore them.
 */
#include "gameplay/level/CarPhysicSetter.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/CarBody.hpp"

void CarPhysicSetter::ApplyDrag(PlayerControllerBase* car) {
  if (engine::Rigidbody* body = CarBody(car)) body->set_drag(drag);
}

void CarPhysicSetter::LockRotation(PlayerControllerBase* car) {
  using engine::RigidbodyConstraints;
  // Replaces the whole constraint set, so position freezes are cleared in both cases.
  if (engine::Rigidbody* body = CarBody(car))
    body->set_constraints(isLockRotation ? RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ
                                         : RigidbodyConstraints::None);
}
