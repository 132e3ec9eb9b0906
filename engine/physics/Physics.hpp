#pragma once
// The physics façade of the current runtime: settings, the layer collision matrix and the queries.
//
// Queries see the colliders that are switched on, each on the layer of its own object, filtered by a
// layer mask (bit n for layer n) and by the trigger rule (`QueryTriggerInteraction`; UseGlobal follows
// queriesHitTriggers, on by default). They see the poses of the last physics step or SyncTransforms.
// A ray that starts inside a solid reports no hit on it; mesh triangles are hit from both sides.
// Distances are in metres; an infinite maxDistance reaches 100 km.
#include <span>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  static Vector3 gravity();
  static void set_gravity(Vector3 g);
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool on);

  // Colliders on the two layers stop (or start again) colliding and triggering each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Applies Transforms moved since the last step to the simulation now.
  static void SyncTransforms();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray passes, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps a sphere; colliders it already overlaps at the origin are not reported. The hit distance
  // is how far the sphere travelled.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a caller buffer: fills at most results.size() entries and returns how many.
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
