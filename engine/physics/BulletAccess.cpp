/*
 * Opens the physics world's Bullet objects to code that drives them directly. The calls that hand
 * out a body or its mass frame sync pending component changes first, and the ray query flushes
 * them, so callers don't see an outdated state.
 */
#include "engine/physics/BulletAccess.hpp"

#include <cmath>

#include "engine/physics/WorldNative.hpp"
#include "engine/physics/PhysicsQueries.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine::bullet {

btDiscreteDynamicsWorld& DynamicsWorld() { return PhysicsWorld::Current().native().world; }

btRigidBody& NativeBody(Rigidbody& body) {
  PhysicsWorld::Current().Sync(false);
  return *body.native().body;
}

bool IsSimulated(const Rigidbody& body) { return body.native().inWorld; }

void CenterOfMassFrame(const Rigidbody& body, Vector3& position, Quaternion& rotation) {
  PhysicsWorld::Current().Sync(false);
  position = body.native().comPosition;
  rotation = body.native().comRotation;
}

int AddStepHook(std::function<void(float)> beforeStep, std::function<void(float)> afterStep) {
  WorldNative& w = PhysicsWorld::Current().native();
  const int id = w.nextHookId++;
  w.hooks.push_back({id, std::move(beforeStep), std::move(afterStep)});
  return id;
}

void RemoveStepHook(int id) {
  // The entry stays in the list with id 0, so removing a hook doesn't shift the others.
  for (StepHook& h : PhysicsWorld::Current().native().hooks)
    if (h.id == id) h.id = 0;
}

bool RaycastIgnoring(const Rigidbody* ignore, Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                     RaycastHit& hit) {
  const float m = direction.magnitude();
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(m > 0.0f) || !(maxDistance > 0.0f)) return false;
  WorldNative& w = PhysicsWorld::Current().native();
  w.Flush(false);
  QueryFilter filter;
  filter.layerMask = static_cast<std::uint32_t>(layerMask);
  filter.hitTriggers = false;
  filter.ignore = ignore;
  // The direction is normalized so that maxDistance is in world units; the cap turns an infinite
  // distance into a finite ray.
  return RaycastClosest(w, origin, direction / m, std::fmin(maxDistance, 100000.0f), filter, hit);
}

}  // namespace engine::bullet
