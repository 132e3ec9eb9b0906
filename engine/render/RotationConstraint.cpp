/*
 * Blends the live sources' rotations one by one and leaves the object untouched when there are
 * none.
 */
#include "engine/render/RotationConstraint.hpp"

namespace engine {

void RotationConstraint::Apply() {
  Quaternion blended;
  float seen = 0.0f;
  const int n = ForEachLiveSource([&](Transform* t, float w, int) {
    seen += w;
    // Running weighted mean: the first source is taken whole, then weights 1, 1, 2 blend at 1/2
    // and 2/4.
    blended = seen <= w ? t->rotation() : Quaternion::Slerp(blended, t->rotation(), w / seen);
  });
  if (n == 0) return;
  const Quaternion target = blended * Quaternion::Euler(rotationOffset);
  transform()->set_rotation(weight >= 1.0f ? target : Quaternion::Slerp(Quaternion::Euler(rotationAtRest), target, weight));
}

}  // namespace engine
