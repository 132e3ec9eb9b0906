/*
 * Links a collider component to its native counterpart and answers geometric questions about it.
 * Enabling a collider or changing its geometry only marks and queues the native side, while
 * disabling detaches it at once. The queries bounds and ClosestPoint compute from the current
 * Transform and geometry, apart from convex meshes, whose closest point needs the built Bullet
 * shape.
 */
#include "engine/physics/Collider.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WorldNative.hpp"

namespace engine {

namespace {

Vector3 Axis(int axis) { return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward()); }

// World extents of a box with half size `half` turned by `rotation`.
Vector3 RotatedExtents(Quaternion rotation, Vector3 half) {
  // Each turned axis adds its absolute share: half sizes (2, 1, 1) turned 90 degrees about Y
  // become (1, 1, 2).
  const Vector3 ax = AbsComponents(rotation * Vector3::right()), ay = AbsComponents(rotation * Vector3::up()),
                az = AbsComponents(rotation * Vector3::forward());
  return ax * half.x + ay * half.y + az * half.z;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A capsule as short as its diameter has a segment of length zero; returning its end avoids
  // dividing by zero.
  if (len2 <= 0.0f) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

}  // namespace

// ---- Collider ----

Collider::Collider() : world_(&PhysicsWorld::Current()), native_(std::make_unique<ColliderNative>()) {
  SkipFrameCalls();
  native_->owner = this;
  world_->native().AddCollider(this);
}

Collider::~Collider() { world_->native().RemoveCollider(this); }

void Collider::OnEnable() {
  native_->wanted = true;
  world_->native().QueueCollider(this);
}

void Collider::OnDisable() {
  native_->wanted = false;
  world_->native().Detach(this, true);
}

void Collider::set_isTrigger(bool on) {
  // An unchanged value returns early and so doesn't queue a needless update.
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  GeometryChanged();
}

void Collider::GeometryChanged() {
  native_->geometryDirty = true;
  world_->native().QueueCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The native side's body is preferred while it is alive; otherwise, as before the collider has
  // been attached, the hierarchy is searched.
  if (native_->body && native_->body->IsAlive()) return native_->body;
  return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
  // A disabled or inactive collider reports a default box rather than its last one.
  if (!isActiveAndEnabled()) return Bounds();
  const Transform* t = transform();
  const Quaternion rot = t->rotation();
  const Vector3 scale = t->lossyScale(), absScale = AbsComponents(scale);
  const Geometry g = geometry();
  switch (g.kind) {
    case Geometry::Kind::Box:
      // RotatedExtents works on half sizes and the Bounds constructor takes full ones, hence the
      // 0.5 and the 2.
      return Bounds(t->TransformPoint(g.center), RotatedExtents(rot, Vector3::Scale(absScale, AbsComponents(g.size)) * 0.5f) * 2.0f);
    case Geometry::Kind::Sphere: {
      const float r = std::fabs(g.radius) * MaxComponent(absScale);
      return Bounds(t->TransformPoint(g.center), Vector3(r, r, r) * 2.0f);
    }
    case Geometry::Kind::Capsule: {
      float r, half;
      CapsuleDimensions(g, absScale, r, half);
      // Here half covers the core segment without the caps: an upright capsule with half 0.5 and
      // radius 0.5 gets the size (1, 2, 1).
      const Vector3 axis = AbsComponents(rot * Axis(g.direction));
      return Bounds(t->TransformPoint(g.center), (axis * half + Vector3(r, r, r)) * 2.0f);
    }
    case Geometry::Kind::Mesh: {
      if (!g.mesh || g.mesh->vertices().empty()) return Bounds(t->position(), Vector3::zero());
      const Bounds& local = g.mesh->bounds();
      // Turns the box around the mesh, not its vertices, so the result can be larger than the
      // tightest fit.
      return Bounds(t->TransformPoint(local.center), RotatedExtents(rot, Vector3::Scale(absScale, local.extents)) * 2.0f);
    }
  }
  return Bounds();
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  const Transform* t = transform();
  const Quaternion rot = t->rotation();
  const Vector3 scale = t->lossyScale(), absScale = AbsComponents(scale);
  const Geometry g = geometry();
  switch (g.kind) {
    case Geometry::Kind::Box: {
      const Vector3 centre = t->TransformPoint(g.center);
      const Vector3 half = Vector3::Scale(absScale, AbsComponents(g.size)) * 0.5f;
      // Undoes only position and rotation; the scale is already in the half size. A point inside
      // isn't changed by the clamp and comes back as it was.
      const Vector3 local = Quaternion::Inverse(rot) * (position - centre);
      const Vector3 clamped{Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                            Mathf::Clamp(local.z, -half.z, half.z)};
      return centre + rot * clamped;
    }
    case Geometry::Kind::Sphere: {
      const Vector3 centre = t->TransformPoint(g.center);
      const float r = std::fabs(g.radius) * MaxComponent(absScale);
      const Vector3 d = position - centre;
      const float len = d.magnitude();
      // A point inside is returned as is, which also keeps a zero length out of the division.
      return len <= r ? position : centre + d * (r / len);
    }
    case Geometry::Kind::Capsule: {
      float r, half;
      CapsuleDimensions(g, absScale, r, half);
      const Vector3 centre = t->TransformPoint(g.center);
      const Vector3 axis = rot * Axis(g.direction);
      // A capsule is the set of points within r of its core segment, so the rest is the sphere
      // case around the nearest core point.
      const Vector3 core = ClosestOnSegment(centre - axis * half, centre + axis * half, position);
      const Vector3 d = position - core;
      const float len = d.magnitude();
      return len <= r ? position : core + d * (r / len);
    }
    case Geometry::Kind::Mesh: {
      const ColliderNative& n = *native_;
      auto* hull = n.builtConvex && n.shape ? dynamic_cast<btConvexShape*>(n.shape.get()) : nullptr;
      // Without a built convex shape the answer is approximate: the nearest point of the bounding
      // box.
      if (!hull) return bounds().ClosestPoint(position);
      // A simulated collider is measured at its pose in the physics world, another one at its
      // Transform.
      const btTransform world = n.simulated() ? n.WorldTransform() : MakeTransform(t->position(), rot);
      btGjkEpaSolver2::sResults result;
      const btScalar distance = btGjkEpaSolver2::SignedDistance(ToBt(position), 0, hull, world, result);
      // Zero or less means the point touches or lies inside the hull; otherwise the first witness
      // is the nearest point on the hull.
      return distance <= 0 ? position : FromBt(result.witnesses[0]);
    }
  }
  return position;
}

}  // namespace engine
