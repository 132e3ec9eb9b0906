#pragma once
// Base of the colliders: a shape on a GameObject that takes part in the simulation while it is
// enabled and its object is active. A collider belongs to the Rigidbody on its object or on the
// nearest parent that has one (its attachedRigidbody); the solid colliders of a body form its compound
// shape and their mass follows their volume. Without a body it is static: it can still be moved
// through its Transform. A trigger collider reports overlaps instead of colliding.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/physics/Bounds.hpp"

namespace engine {

class CollisionMesh;
class PhysicsWorld;
class Rigidbody;
struct ColliderNative;

class Collider : public Behaviour {
 public:
  // Geometry in the object's local space, before the object's scale.
  struct Geometry {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule, end to end
    int direction = 1;              // capsule axis: 0 X, 1 Y, 2 Z
    const CollisionMesh* mesh = nullptr;
    bool convex = false;
  };

  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool on);
  Rigidbody* attachedRigidbody() const;
  // World box around the collider; empty while the collider is switched off.
  Bounds bounds() const;
  // The point of the collider nearest to `position`, or `position` itself when it is inside.
  // Non-convex meshes answer with the nearest point of their bounds.
  Vector3 ClosestPoint(Vector3 position) const;

  virtual Geometry geometry() const = 0;
  // Engine-internal.
  ColliderNative& native() const { return *native_; }

 protected:
  Collider();
  // Subclasses call this after changing their geometry.
  void GeometryChanged();

 private:
  void OnEnable() override;
  void OnDisable() override;

  PhysicsWorld* world_;
  std::unique_ptr<ColliderNative> native_;
  bool isTrigger_ = false;
};

}  // namespace engine
