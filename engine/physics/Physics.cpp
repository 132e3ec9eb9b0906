/*
 * Forwards settings and layer rules to the PhysicsWorld of the current runtime and runs the
 * queries against its native world. A ray or sphere query checks its arguments first and gives up
 * before touching the world when they describe nothing; box queries go straight on. Each query
 * then obtains the world through World(), which flushes pending changes, builds a QueryFilter from
 * it and passes both to the collider-by-collider tests. No state is kept here between calls.
 */
#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/WorldNative.hpp"
#include "engine/physics/PhysicsQueries.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

// A finite cap is needed because the end point is computed as origin + unit * length: with an
// infinite length, a zero component of the direction would turn into NaN.
constexpr float kMaxQueryDistance = 100000.0f;

// Entry point to the native world for the queries. The flush must come before any test, and its
// false argument is the flag that SyncTransforms sets to true, so a query does not itself pull in
// moved Transforms.
WorldNative& World() {
  WorldNative& w = PhysicsWorld::Current().native();
  w.Flush(false);
  return w;
}

// The cast keeps the bit pattern, so AllLayers (-1) becomes 32 set bits. `ignore` stays null, so
// no body is left out. UseGlobal is resolved here, once per query.
QueryFilter MakeFilter(const WorldNative& w, int layerMask, QueryTriggerInteraction triggers) {
  QueryFilter f;
  f.layerMask = static_cast<std::uint32_t>(layerMask);
  f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
  return f;
}

// Unit direction and clipped length of a ray; false when it has none.
bool RaySpan(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  const float m = direction.magnitude();
  // Written as negated comparisons so that NaN fails as well as zero and negative values.
  // Direction (0, 0, 5) with maxDistance 20 gives unit (0, 0, 1) and length 20.
  if (!(m > 0.0f) || !(maxDistance > 0.0f)) return false;
  unit = direction / m;
  length = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::set_gravity(Vector3 g) { PhysicsWorld::Current().set_gravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers(); }
void Physics::set_queriesHitTriggers(bool on) { PhysicsWorld::Current().set_queriesHitTriggers(on); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // LayersCollide is false for a layer outside 0 to 31, so such a pair is reported as ignored,
  // although IgnoreLayerCollision refuses to set it.
  return !PhysicsWorld::Current().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().Sync(true); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  // On a refused ray `hit` keeps what the caller had in it; read it only after a true result.
  if (!RaySpan(direction, maxDistance, unit, length)) return false;
  WorldNative& w = World();
  return RaycastClosest(w, origin, unit, length, MakeFilter(w, layerMask, triggers), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  float length;
  if (!RaySpan(direction, maxDistance, unit, length)) return hits;
  WorldNative& w = World();
  RaycastEvery(w, origin, unit, length, MakeFilter(w, layerMask, triggers), hits);
  // Hits arrive in broadphase order. Equal distances fall back to the collider's serial, so ties
  // do not depend on that order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->native().serial < b.collider->native().serial;
  });
  return hits;
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  // Raycast normalizes d itself, so its magnitude serves as the length: (0, 0, 0) to (3, 0, 4)
  // casts 5 m. Equal end points give length 0 and therefore no hit, and a segment beyond
  // kMaxQueryDistance is cut short.
  return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  // Radius 0 is accepted; a negative or NaN one is refused.
  if (!RaySpan(direction, maxDistance, unit, length) || !(radius >= 0.0f)) return false;
  WorldNative& w = World();
  return SphereCastClosest(w, origin, radius, unit, length, MakeFilter(w, layerMask, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (!(radius >= 0.0f)) return found;
  WorldNative& w = World();
  btSphereShape sphere(radius);
  Overlap(w, sphere, MakeTransform(position, Quaternion::identity()), MakeFilter(w, layerMask, triggers),
          [&](Collider* c) {
            found.push_back(c);
            return true;
          });
  return found;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  // The empty buffer must be refused here, because the visitor below writes an entry before it
  // compares the count with the size.
  if (!(radius >= 0.0f) || results.empty()) return 0;
  WorldNative& w = World();
  btSphereShape sphere(radius);
  size_t count = 0;
  Overlap(w, sphere, MakeTransform(position, Quaternion::identity()), MakeFilter(w, layerMask, triggers),
          [&](Collider* c) {
            results[count++] = c;
            // Stops the search as soon as the buffer is full. With two slots, the second collider
            // makes this false and no third one is tested; which ones fit follows broadphase
            // order, not distance.
            return count < results.size();
          });
  return static_cast<int>(count);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
  WorldNative& w = World();
  // Negative half extents count by their size, so (-1, 2, 1) tests the same box as (1, 2, 1).
  btBoxShape box(ToBt(Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z))));
  ConfigureBoxMargin(box);
  bool any = false;
  Overlap(w, box, MakeTransform(center, orientation.normalized()), MakeFilter(w, layerMask, triggers),
          [&](Collider*) {
            any = true;
            // One collider settles the answer, so the remaining ones are skipped.
            return false;
          });
  return any;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  WorldNative& w = World();
  btBoxShape box(ToBt(Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z))));
  ConfigureBoxMargin(box);
  // Returning true from the visitor keeps the search going, so this collects what CheckBox only
  // detects.
  Overlap(w, box, MakeTransform(center, orientation.normalized()), MakeFilter(w, layerMask, triggers),
          [&](Collider* c) {
            found.push_back(c);
            return true;
          });
  return found;
}

}  // namespace engine
