/*
 * Turns a collision report into a push at one point. The relative velocity gives only the
 * direction; the strength is force, however hard the impact.
 */
#include "gameplay/level/ContactAddForce.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"

void ContactAddForce::Start() {
  if (!rig) rig = GetComponent<engine::Rigidbody>();
}

void ContactAddForce::AddForceOnCollision(const engine::Collision& collision) {
  // The first contact point is read next, so a report without points has to stop here.
  if (collision.contactCount < 1) return;
  const engine::Vector3 point = collision.contactPoints[0].point;
  const engine::Vector3 push = collision.relativeVelocity.normalized() * force;
  engine::Rigidbody* own = rig.get();
  engine::Rigidbody* other = collision.rigidbody;
  switch (mode) {
    case Mode::TakeForce:
      if (own) own->AddForceAtPosition(push, point);
      break;
    case Mode::BackForce:
      if (other) other->AddForceAtPosition(push, point);
      break;
    // The halves are fixed: when one body is missing, the other still gets only half the force.
    case Mode::Bold:
      if (own) own->AddForceAtPosition(push * 0.5f, point);
      if (other) other->AddForceAtPosition(push * 0.5f, point);
      break;
  }
}
