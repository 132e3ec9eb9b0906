#pragma once
// Engine-internal: ray, sweep and overlap tests collider by collider, behind Physics and the vehicle
// package's wheel rays. The broadphase finds the collision objects near the query; each of their
// colliders passes the filter first and is then tested on its own shape, so compound bodies are
// filtered per collider (layer, trigger, the ignored body). Nothing here allocates.
#include <cstdint>
#include <vector>

#include "engine/physics/WorldNative.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

struct QueryFilter {
  std::uint32_t layerMask = ~0u;
  bool hitTriggers = true;
  const Rigidbody* ignore = nullptr;  // colliders of this body are skipped
  bool Accepts(const Collider& c) const;
};

bool RaycastClosest(WorldNative& w, Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter,
                    RaycastHit& hit);
// Appends the nearest hit on every collider the ray passes.
void RaycastEvery(WorldNative& w, Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter,
                  std::vector<RaycastHit>& hits);
bool SphereCastClosest(WorldNative& w, Vector3 origin, float radius, Vector3 unitDirection, float length,
                       const QueryFilter& filter, RaycastHit& hit);

// Calls visit(context, collider) for each accepted collider that overlaps `shape` at `pose`, until
// it returns false.
void OverlapShape(WorldNative& w, const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                  bool (*visit)(void*, Collider*), void* context);

template <class Visit>
void Overlap(WorldNative& w, const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
             Visit&& visit) {
  OverlapShape(
      w, shape, pose, filter, [](void* ctx, Collider* c) { return (*static_cast<std::decay_t<Visit>*>(ctx))(c); },
      &visit);
}

}  // namespace engine
