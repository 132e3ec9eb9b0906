/*
 * Answers rays, sphere sweeps and overlaps in two stages. A broadphase walk yields collision
 * objects whose boxes lie near the query, and ForEachCollider unfolds each into its colliders.
 * Those that pass QueryFilter::Accepts are tested on their own shape at their own pose, with the
 * result gathered in a small callback struct. Closest-hit queries share one callback across
 * colliders, so its shrinking hit fraction rejects farther hits; RaycastEvery starts a fresh one
 * for each collider.
 */
#include "engine/physics/PhysicsQueries.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

// Every collider behind a collision object: the object's own, or the solid colliders of a body.
template <class Visit>
void ForEachCollider(const btCollisionObject* o, Visit&& visit) {
  // The tag must be checked before the user pointer is cast, since it tells which record the
  // pointer leads to; objects with neither tag are passed over. A body's triggers have collision
  // objects of their own and arrive through the first branch, so the childIndex test keeps the
  // body from reporting them again.
  if (o->getUserIndex() == kColliderObjectTag) {
    visit(static_cast<const ColliderNative*>(o->getUserPointer())->owner);
  } else if (o->getUserIndex() == kBodyObjectTag) {
    for (Collider* c : static_cast<const BodyNative*>(o->getUserPointer())->children)
      if (c->native().childIndex >= 0) visit(c);
  }
}

// Broadphase walk along a segment; Visit is called with each collision object whose box it crosses.
template <class Visit>
struct BroadRay : btBroadphaseRayCallback {
  Visit& visit;
  BroadRay(const btVector3& from, const btVector3& to, Visit& v) : visit(v) {
    btVector3 dir = to - from;
    // Needs distinct end points, as a zero vector cannot be normalized.
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      // Bullet's box test multiplies by the inverse direction, so a zero component gets a huge
      // finite value instead of a division by zero. The signs tell it which side of a box the ray
      // meets first.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The segment's length along the unit direction: from x = 0 to x = 10 gives 10. It is not
    // shortened after a hit, so farther objects are still visited and lose on their hit fraction
    // instead.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

template <class Visit>
struct BroadBox : btBroadphaseAabbCallback {
  Visit& visit;
  explicit BroadBox(Visit& v) : visit(v) {}
  bool process(const btBroadphaseProxy* proxy) override {
    visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The nearest hit of a ray on one shape.
struct ShapeRay : btCollisionWorld::RayResultCallback {
  // Set this to the collider's pose before each test; it turns local normals into world ones.
  // `hit` speaks for the latest collider only if the caller clears it first, while
  // m_closestHitFraction carries over when the struct is reused.
  btTransform shapeWorld;
  btVector3 normal{0, 0, 0};
  bool hit = false;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray that starts inside a solid does not hit it.
    if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : shapeWorld.getBasis() * r.m_hitNormalLocal;
    hit = true;
    return m_closestHitFraction;
  }
};

// Counterpart of ShapeRay for sweeps. It has no check for a start inside, because
// SphereCastClosest leaves out overlapping colliders beforehand. The contact point is kept because
// it generally lies off the centre line and cannot be derived from the fraction.
struct ShapeSweep : btCollisionWorld::ConvexResultCallback {
  btTransform shapeWorld;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};
  bool hit = false;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : shapeWorld.getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    hit = true;
    return m_closestHitFraction;
  }
};

// Receives contacts from a collision algorithm and reduces them to one flag, so no manifold is
// needed to store them. Closest-point algorithms also report separated pairs: a depth of 0.005 is
// a gap and does not count, while 0 or less is touching or penetrating.
struct OverlapResult : btManifoldResult {
  bool overlapping = false;
  using btManifoldResult::btManifoldResult;
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth <= 0) overlapping = true;
  }
};

// Rays against a box by the slab test. Bullet's convex casts lose precision with the shape's size
// (centimetres on a 1 km box, misses on a 4 km one), and ground boxes are large.
void RayTestBox(const btBoxShape& box, const btVector3& from, const btVector3& to, ShapeRay& ray) {
  // In the box's own frame its faces are axis-aligned, so each axis can be treated separately.
  // Fractions along the segment are the same in both frames.
  const btTransform toLocal = ray.shapeWorld.inverse();
  const btVector3 o = toLocal * from;
  const btVector3 d = toLocal * to - o;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either misses outright or is not limited by them;
    // dividing by zero here could yield NaN.
    if (d[i] == btScalar(0)) {
      if (o[i] < -half[i] || o[i] > half[i]) return;
      continue;
    }
    // Fractions at which the ray crosses the two faces. For half extent 1 and a ray from x = -5 to
    // x = 5 they are 4/10 = 0.4 and 6/10 = 0.6, so it enters at 0.4.
    btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      // The last slab entered is the face that is hit, so its axis gives the normal.
      axis = i;
    }
    leave = std::min(leave, t1);
    // Also rejects boxes outside the segment: one past the end has enter above 1, one behind the
    // start has leave below 0.
    if (enter > leave) return;
  }
  // A ray that starts inside does not hit the box.
  if (axis < 0 || enter <= 0 || enter >= ray.m_closestHitFraction) return;
  btVector3 n(0, 0, 0);
  // The normal faces back along the ray: moving towards +x hits the -x face.
  n[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
  ray.m_closestHitFraction = enter;
  ray.normal = ray.shapeWorld.getBasis() * n;
  ray.hit = true;
}

void RayTestShape(const btTransform& fromT, const btTransform& toT, btCollisionObject* o, const btCollisionShape* shape,
                  ShapeRay& ray) {
  // Boxes bypass Bullet's ray test and update the same fields of `ray` directly. ray.shapeWorld
  // must already hold the collider's pose, because both branches read it.
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    ray.m_collisionObject = o;
    RayTestBox(*static_cast<const btBoxShape*>(shape), fromT.getOrigin(), toT.getOrigin(), ray);
    return;
  }
  btCollisionWorld::rayTestSingle(fromT, toT, o, shape, ray.shapeWorld, ray);
}

void FillHit(Collider* c, Vector3 point, Vector3 normal, float distance, RaycastHit& hit) {
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
  hit.collider = c;
  hit.rigidbody = c->native().body;
  // A collider that belongs to a body reports the body's transform, which may sit on a parent
  // object; `collider` still names the exact part.
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

bool BoxesMeet(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
  return lo0.x() <= hi1.x() && hi0.x() >= lo1.x() && lo0.y() <= hi1.y() && hi0.y() >= lo1.y() &&
         lo0.z() <= hi1.z() && hi0.z() >= lo1.z();
}

// True when `shape` at `pose` overlaps the collider's shape.
bool Overlaps(WorldNative& w, const btCollisionShape& shape, const btTransform& pose, const Collider& c) {
  const ColliderNative& n = c.native();
  const btTransform colliderPose = n.WorldTransform();
  // The algorithm expects a collision object on each side, so the bare query shape gets a
  // temporary one that is never added to the world.
  btCollisionObject query;
  query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  query.setWorldTransform(pose);
  const btCollisionObjectWrapper a(nullptr, &shape, &query, pose, -1, -1);
  // Pairs the collider's own shape and pose with its collision object, so one part of a compound
  // is tested without its siblings.
  const btCollisionObjectWrapper b(nullptr, n.shape.get(), n.CollisionObject(), colliderPose, -1, -1);
  btCollisionAlgorithm* algorithm = w.dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;
  OverlapResult result(&a, &b);
  algorithm->processCollision(&a, &b, w.world.getDispatchInfo(), &result);
  // The algorithm was constructed in memory from the dispatcher, so it is destroyed by hand first
  // and its memory is then returned; plain delete would be wrong.
  algorithm->~btCollisionAlgorithm();
  w.dispatcher.freeCollisionAlgorithm(algorithm);
  return result.overlapping;
}

// Runs `test` on every accepted collider near the segment from..to.
template <class Test>
void AlongRay(WorldNative& w, const btVector3& from, const btVector3& to, const QueryFilter& filter, Test&& test) {
  auto visit = [&](btCollisionObject* o) {
    ForEachCollider(o, [&](Collider* c) {
      if (filter.Accepts(*c)) test(c, o);
    });
  };
  BroadRay<decltype(visit)> broad(from, to, visit);
  w.broadphase.rayTest(from, to, broad);
}

}  // namespace

bool QueryFilter::Accepts(const Collider& c) const {
  const ColliderNative& n = c.native();
  // Must stay ahead of the tests, which dereference the shape without checking it.
  if (!n.simulated() || !n.shape) return false;
  // Masking with 31 keeps the shift within the 32 bits. For layer 2 and DefaultRaycastLayers the
  // selected bit is 0, so the collider is refused.
  if (!((layerMask >> (c.gameObject()->layer() & 31)) & 1u)) return false;
  if (c.isTrigger() && !hitTriggers) return false;
  // Colliders without a body have a null body and still pass when some body is ignored.
  return !ignore || n.body != ignore;
}

bool RaycastClosest(WorldNative& w, Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter,
                    RaycastHit& hit) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + unitDirection * length);
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  ShapeRay ray;
  Collider* best = nullptr;
  btVector3 normal;
  AlongRay(w, from, to, filter, [&](Collider* c, btCollisionObject* o) {
    // The fraction survives from earlier colliders but the flag must not, or a miss would replace
    // `best` with the wrong collider.
    ray.hit = false;
    ray.shapeWorld = c->native().WorldTransform();
    RayTestShape(fromT, toT, o, c->native().shape.get(), ray);
    if (ray.hit) {
      best = c;
      normal = ray.normal;
    }
  });
  if (!best) return false;
  const float fraction = ray.m_closestHitFraction;
  // The fraction is relative to the whole ray: length 20 and fraction 0.25 put the hit 5 m from
  // the origin.
  FillHit(best, origin + unitDirection * (length * fraction), FromBt(normal), length * fraction, hit);
  return true;
}

void RaycastEvery(WorldNative& w, Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter,
                  std::vector<RaycastHit>& hits) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + unitDirection * length);
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  AlongRay(w, from, to, filter, [&](Collider* c, btCollisionObject* o) {
    // A new callback starts at the full length, so a near collider does not hide those behind it,
    // while a mesh still yields only its nearest triangle. The hits are appended unsorted.
    ShapeRay ray;
    ray.shapeWorld = c->native().WorldTransform();
    RayTestShape(fromT, toT, o, c->native().shape.get(), ray);
    if (!ray.hit) return;
    const float fraction = ray.m_closestHitFraction;
    RaycastHit& h = hits.emplace_back();
    FillHit(c, origin + unitDirection * (length * fraction), FromBt(ray.normal), length * fraction, h);
  });
}

bool SphereCastClosest(WorldNative& w, Vector3 origin, float radius, Vector3 unitDirection, float length,
                       const QueryFilter& filter, RaycastHit& hit) {
  btSphereShape sphere(radius);
  const btVector3 from = ToBt(origin), to = ToBt(origin + unitDirection * length);
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  // The broadphase walk runs along the centre line, so widen the boxes it looks at by the radius.
  const btVector3 pad(radius, radius, radius);
  ShapeSweep sweep;
  Collider* best = nullptr;
  btVector3 normal, point;
  auto test = [&](btCollisionObject* o) {
    ForEachCollider(o, [&](Collider* c) {
      // Checked at the start pose, before the sweep, so a collider already touched there cannot
      // win with a distance near zero and hide one farther on.
      if (!filter.Accepts(*c) || Overlaps(w, sphere, fromT, *c)) return;
      sweep.hit = false;
      sweep.shapeWorld = c->native().WorldTransform();
      btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, o, c->native().shape.get(), sweep.shapeWorld, sweep, 0);
      if (sweep.hit) {
        best = c;
        normal = sweep.normal;
        point = sweep.point;
      }
    });
  };
  BroadRay<decltype(test)> broad(from, to, test);
  // Here the padding is applied; without it the walk would miss objects the sphere grazes but its
  // centre line passes by.
  w.broadphase.rayTest(from, to, broad, -pad, pad);
  if (!best) return false;
  const float fraction = sweep.m_closestHitFraction;
  FillHit(best, FromBt(point), FromBt(normal), length * fraction, hit);
  return true;
}

void OverlapShape(WorldNative& w, const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                  bool (*visit)(void*, Collider*), void* context) {
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  // The broadphase walk is not cut short; once the visitor returns false, this flag makes the
  // remaining colliders return at once.
  bool more = true;
  auto test = [&](btCollisionObject* o) {
    ForEachCollider(o, [&](Collider* c) {
      if (!more || !filter.Accepts(*c)) return;
      btVector3 clo, chi;
      // The broadphase box of a body covers its whole compound, so each collider's own box is
      // compared before the costlier exact test.
      c->native().shape->getAabb(c->native().WorldTransform(), clo, chi);
      if (!BoxesMeet(lo, hi, clo, chi) || !Overlaps(w, shape, pose, *c)) return;
      more = visit(context, c);
    });
  };
  BroadBox<decltype(test)> broad(test);
  w.broadphase.aabbTest(lo, hi, broad);
}

}  // namespace engine
