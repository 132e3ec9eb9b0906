#pragma once
// Explosion pushes on the bodies in a sphere: every collider overlapping it on the given layers
// whose own object carries a rigid body gives that body an explosion force (full force at the
// centre, none at the radius), so a body with several such colliders in the sphere is pushed once
// per collider, and the callback hears of it as often. The `ignore` body (the blast's own source) is
// neither pushed nor reported.
#include <functional>

#include "engine/math/Vector.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {
class Rigidbody;
}

class PhysicHelper {
 public:
  static void Explosion(engine::Vector3 position, float radius, float force, engine::LayerMask layer);
  static void ExplosioWithOnDoing(engine::Vector3 position, float radius, float force, engine::LayerMask layer,
                                  const std::function<void(engine::Rigidbody*)>& OnExplosion,
                                  const engine::Rigidbody* ignore = nullptr);
};
