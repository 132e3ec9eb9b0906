/*
 * Acts on the body that CarBody returns, in world axes, so the car's own heading plays no part in
 * either method.
 */
#include "gameplay/level/CarStatsModifile.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/CarBody.hpp"

void CarStatsModifile::SetForwardVelocity(PlayerControllerBase* car) {
  engine::Rigidbody* body = CarBody(car);
  if (!body) return;
  const engine::Vector3 old = body->velocity();
  const engine::Vector3 kept{0.0f, old.y, old.z};
  // Example: (3, 0, 4) has speed 5 and becomes (0, 0, 5). Purely sideways motion leaves no
  // direction to keep, so the car is stopped.
  body->set_velocity(kept.magnitude() <= 0.00001f ? engine::Vector3::zero() : kept.normalized() * old.magnitude());
}

void CarStatsModifile::AddBonusForce(PlayerControllerBase* car) {
  engine::Rigidbody* body = CarBody(car);
  if (!body) return;
  // carController cannot be null here, since CarBody reached the body through it.
  const auto& wheels = car->carController->wheels;
  // The centre of mass serves when either of the first two wheels is missing or has no collider.
  engine::Vector3 at = body->worldCenterOfMass();
  if (wheels.size() >= 2 && wheels[0].wheelCollider && wheels[1].wheelCollider)
    at = (wheels[0].wheelCollider->transform()->position() + wheels[1].wheelCollider->transform()->position()) * 0.5f;
  body->AddForceAtPosition(forceDirection.normalized() * force, at, engine::ForceMode::Acceleration);
}
