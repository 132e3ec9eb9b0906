/*
 * Works in two passes: the overlap result is first copied into refs, then each one is resolved,
 * filtered and pushed. The optional callback hears of a body after its push. Explosion is the same
 * walk with no callback and no ignored body.
 */
#include "cars/PhysicHelper.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"

void PhysicHelper::Explosion(engine::Vector3 position, float radius, float force, engine::LayerMask layer) {
  ExplosioWithOnDoing(position, radius, force, layer, nullptr);
}

void PhysicHelper::ExplosioWithOnDoing(engine::Vector3 position, float radius, float force, engine::LayerMask layer,
                                       const std::function<void(engine::Rigidbody*)>& OnExplosion,
                                       const engine::Rigidbody* ignore) {
  // Resolved one by one: a callback may destroy what the sphere found.
  std::vector<engine::Ref<engine::Collider>> found;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(position, radius, layer)) found.emplace_back(collider);
  for (const engine::Ref<engine::Collider>& collider : found) {
    engine::Rigidbody* body = collider ? collider->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body || body == ignore) continue;
    body->AddExplosionForce(force, position, radius);
    // This is the last use of the body pointer in the pass, so the callback may destroy it.
    if (OnExplosion) OnExplosion(body);
  }
}
