/*
 * Switches one body between a kinematic rest state and a thrown state, marked by isBreaking until
 * Reset clears it. RecordDefaults has to run at the rest pose before the first Reset, which writes
 * back whatever the two default fields hold.
 */
#include "gameplay/level/BreakObj.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

void BreakObj::Awake() {
  if (!rigid) rigid = GetComponent<engine::Rigidbody>();
}

void BreakObj::RecordDefaults() {
  defaultLocalPosition = transform()->localPosition();
  defaultLocalRotation = transform()->localRotation();
}

void BreakObj::Reset(bool active) {
  engine::Rigidbody* body = rigid.get();
  if (!body) return;
  isBreaking = false;
  body->set_useGravity(false);
  body->set_isKinematic(true);
  body->ResetCenterOfMass();
  body->ResetInertiaTensor();
  // The pose is local, so the piece returns to its place even when its parent has moved since the
  // recording.
  transform()->set_localPosition(defaultLocalPosition);
  transform()->set_localRotation(defaultLocalRotation);
  gameObject()->SetActive(active);
}

engine::Routine BreakObj::AddExplosionForce(engine::Vector3 centre, float force, float radius, float mass,
                                            bool gravity) {
  engine::Rigidbody* body = rigid.get();
  if (!body || isBreaking) co_return;
  // Kinematic goes off before the push, as forces do not move a kinematic body.
  body->set_isKinematic(false);
  body->set_useGravity(gravity);
  body->set_mass(mass);
  body->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
  const engine::Vector3 from = centre == engine::Vector3::zero() ? transform()->position() : centre;
  body->AddExplosionForce(force, from, radius);
  // Raised before the wait, so a second call in the same frame is refused.
  isBreaking = true;
  co_await engine::WaitForEndOfFrame{};
}
