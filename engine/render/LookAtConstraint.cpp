/*
 * Averages the live sources into one target point, builds the rotation that faces it and blends
 * that with the rest rotation.
 */
#include "engine/render/LookAtConstraint.hpp"

namespace engine {

void LookAtConstraint::Apply() {
  Vector3 target;
  // Weights arrive summing to 1, so this sum is the weighted centre: x = 0 at 0.25 and x = 4 at
  // 0.75 give 3.
  if (ForEachLiveSource([&](Transform* t, float w, int) { target += t->position() * w; }) == 0) return;
  Transform* self = transform();
  const Vector3 dir = target - self->position();
  // A target on top of the object gives no direction, so the rotation is left alone.
  if (dir.sqrMagnitude() <= 1e-12f) return;
  const Transform* upObject = worldUpObject.get();
  const Vector3 up = useUpObject && upObject ? upObject->up() : Vector3::up();
  // The rightmost factor acts first: offset, then roll about the forward axis, then the aim.
  const Quaternion aimed = Quaternion::LookRotation(dir, up) * Quaternion::Euler(0.0f, 0.0f, roll) * Quaternion::Euler(rotationOffset);
  self->set_rotation(weight >= 1.0f ? aimed : Quaternion::Slerp(Quaternion::Euler(rotationAtRest), aimed, weight));
}

}  // namespace engine
