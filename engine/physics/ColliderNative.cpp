/*
 * Turns a collider's geometry and its Transform chain into a Bullet shape and a pose. Locate walks
 * from the body down to the collider to get the offset and scale, Fingerprint hashes that same
 * chain so a change in it can be noticed cheaply, and EnsureShape builds a shape for a given
 * scale, keeping the current one while its inputs are unchanged. WorldTransform and
 * CollisionObject read the result back according to the mode: through the body for a compound
 * child, otherwise from the collider's own object.
 */
#include "engine/physics/ColliderNative.hpp"

#include <bit>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BodyNative.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "mesh vertices are handed to Bullet as packed floats");

namespace {

void MixWord(std::uint64_t& h, std::uint64_t v) {
  // The running hash feeds into each step, so the same words in another order give another result.
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
void MixFloat(std::uint64_t& h, float f) { MixWord(h, std::bit_cast<std::uint32_t>(f)); }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

void CapsuleDimensions(const Collider::Geometry& g, Vector3 absScale, float& radius, float& halfSegment) {
  float other = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != g.direction) other = std::max(other, AxisOf(absScale, i));
  radius = std::fabs(g.radius) * other;
  halfSegment = std::max(0.0f, std::fabs(g.height) * AxisOf(absScale, g.direction) * 0.5f - radius);
}

// Scales the collision margin down for thin boxes, where a fixed margin would take up the whole
// thickness. A smallest half extent of 0.5 keeps 0.04, one of 0.05 gets 0.025 and a flat box gets
// 0.
void ConfigureBoxMargin(btBoxShape& box) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
  box.setMargin(std::min(btScalar(0.04), std::max(btScalar(0), smallest * btScalar(0.5))));
}

bool ColliderNative::EnsureShape(Vector3 lossyScale, bool convex) {
  const Collider::Geometry g = owner->geometry();
  // Only meshes can want a hull, so a change of `convex` does not rebuild boxes, spheres or
  // capsules.
  const bool wantConvex = g.kind == Collider::Geometry::Kind::Mesh && (g.convex || convex);
  // A failed build leaves `shape` null, so the next call tries again even though geometryDirty was
  // cleared.
  if (shape && !geometryDirty && Exactly(builtScale, lossyScale) && builtConvex == wantConvex) return true;
  // The old shape goes first because a scaled mesh shape points into meshShape, which may be
  // replaced below.
  shape.reset();
  builtScale = lossyScale;
  builtConvex = wantConvex;
  massCentre = Vector3::zero();
  const Vector3 absScale = AbsComponents(lossyScale);
  switch (g.kind) {
    case Collider::Geometry::Kind::Box: {
      // Bullet takes half extents. Absolute values suffice because a mirrored box is the same box.
      auto box = std::make_unique<btBoxShape>(ToBt(Vector3::Scale(absScale, AbsComponents(g.size)) * 0.5f));
      ConfigureBoxMargin(*box);
      shape = std::move(box);
      break;
    }
    case Collider::Geometry::Kind::Sphere:
      shape = std::make_unique<btSphereShape>(std::fabs(g.radius) * MaxComponent(absScale));
      break;
    case Collider::Geometry::Kind::Capsule: {
      float r, half;
      CapsuleDimensions(g, absScale, r, half);
      // Bullet's capsule height excludes the caps, so it gets the core segment's full length, not
      // the end to end height.
      if (g.direction == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, half * 2.0f);
      else if (g.direction == 2)
        shape = std::make_unique<btCapsuleShapeZ>(r, half * 2.0f);
      else
        shape = std::make_unique<btCapsuleShape>(r, half * 2.0f);
      break;
    }
    case Collider::Geometry::Kind::Mesh: {
      auto* meshCollider = dynamic_cast<MeshCollider*>(owner);
      std::shared_ptr<const CollisionMesh> source = meshCollider ? meshCollider->sharedMesh() : nullptr;
      if (!source || source->triangleCount() == 0) {
        Debug::LogWarning("MeshCollider on '" + owner->name() + "' has no triangles; it does not collide");
        break;
      }
      if (wantConvex) {
        if (!g.convex && !warnedConcave) {
          warnedConcave = true;
          Debug::LogWarning("MeshCollider on '" + owner->name() +
                            "' is not convex but its body is not kinematic; it collides as its convex hull");
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Uses the signed scale, unlike the primitives, so a negative scale mirrors the hull.
        // Passing false puts off the bounding box update, which is then done once for all points.
        for (const Vector3& v : source->vertices()) hull->addPoint(ToBt(Vector3::Scale(lossyScale, v)), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        massCentre = Vector3::Scale(lossyScale, source->bounds().center);
        shape = std::move(hull);
        break;
      }
      // The triangle tree is built from unscaled vertices and kept between calls. A change of
      // scale alone only makes a new scaled wrapper around it; a different mesh rebuilds it.
      if (mesh != source || !meshShape) {
        meshShape.reset();
        mesh = source;
        // Bullet's interface takes non-const pointers and keeps them without copying the arrays;
        // `mesh` holds the arrays alive for as long as they are used.
        auto* indices = const_cast<int*>(source->triangles().data());
        auto* vertices = const_cast<float*>(&source->vertices().data()->x);
        meshData = std::make_unique<btTriangleIndexVertexArray>(source->triangleCount(), indices, 3 * sizeof(int),
                                                                static_cast<int>(source->vertices().size()), vertices,
                                                                static_cast<int>(sizeof(Vector3)));
        meshShape = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true, true);
      }
      massCentre = Vector3::Scale(lossyScale, source->bounds().center);
      shape = std::make_unique<btScaledBvhTriangleMeshShape>(meshShape.get(), ToBt(lossyScale));
      break;
    }
  }
  geometryDirty = false;
  if (!shape) return false;
  shape->setUserPointer(this);
  shape->setUserIndex(kColliderShapeTag);
  return true;
}

// A compound child shares its body's collision object, so several colliders can return the same
// pointer. Null when there is no body or no own object.
btCollisionObject* ColliderNative::CollisionObject() const {
  if (mode == ColliderMode::BodyChild) return body ? body->native().body.get() : nullptr;
  return object.get();
}

btTransform ColliderNative::WorldTransform() const {
  if (mode == ColliderMode::BodyChild && body && childIndex >= 0) {
    const BodyNative& b = body->native();
    return b.body->getWorldTransform() * b.compound->getChildTransform(childIndex);
  }
  return object ? object->getWorldTransform() : MakeTransform(shapePosition, shapeRotation);
}

// The stop object's address goes into the hash but its pose does not, so moving the body leaves
// the fingerprint alone while moving a child below it, or reparenting, changes it. With a null
// stop, the poses up to the root count.
std::uint64_t ColliderNative::Fingerprint(const GameObject* stop) const {
  const GameObject* go = owner->gameObject();
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const GameObject* g = go; g; g = g->parent()) {
    MixWord(h, reinterpret_cast<std::uintptr_t>(g));
    if (g == stop) return h;
    const Transform* t = g->transform();
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) MixFloat(h, f);
  }
  return h;
}

void ColliderNative::Locate(const GameObject* stop, Vector3 bodyScale) {
  const GameObject* go = owner->gameObject();
  const Vector3 centre = owner->geometry().center;
  Vector3 position, scale;
  Quaternion rotation;
  constexpr int kMaxDepth = 32;
  const GameObject* chain[kMaxDepth];
  int depth = 0;
  bool deep = false;
  // Collects the objects from the collider up to, but excluding, the body. The chain is empty when
  // the collider sits on the body's own object, which leaves just the body scale and the centre
  // offset.
  for (const GameObject* g = go; stop && g && g != stop; g = g->parent()) {
    if (depth == kMaxDepth) {
      deep = true;
      break;
    }
    chain[depth++] = g;
  }
  if (!stop || deep) {
    const Transform* t = go->transform();
    position = t->position();
    rotation = t->rotation();
    scale = t->lossyScale();
    if (stop) {
      // Deeper than any real hierarchy: relative to the body's world pose.
      const Transform* body = stop->transform();
      const Quaternion inverse = Quaternion::Inverse(body->rotation());
      // Only position and rotation are made relative. The actor frame has no scale, so the scale
      // stays the full lossy one.
      position = inverse * (position - body->position());
      rotation = inverse * rotation;
    }
  } else {
    position = Vector3::zero();
    rotation = Quaternion::identity();
    scale = bodyScale;
    // Runs from the body's child down to the collider, since each local position is scaled and
    // rotated by everything above it. With body scale 2, a child at x = 1 with scale 3 and centre
    // x = 1, the position is 2, the scale 6 and the shape ends up at x = 8.
    for (int i = depth - 1; i >= 0; --i) {
      const Transform* t = chain[i]->transform();
      position += rotation * Vector3::Scale(scale, t->localPosition());
      rotation = rotation * t->localRotation();
      scale = Vector3::Scale(scale, t->localScale());
    }
  }
  shapePosition = position + rotation * Vector3::Scale(scale, centre);
  shapeRotation = rotation;
  lossyScale = scale;
}

}  // namespace engine
