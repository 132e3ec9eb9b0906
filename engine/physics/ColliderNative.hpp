#pragma once
// Engine-internal: the Bullet side of one Collider, owned by it. The collider's mode says where its
// shape lives in the simulation; its pose is kept relative to the world or to its body.
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsNative.hpp"

namespace engine {

class CollisionMesh;
class GameObject;
class Rigidbody;
struct WorldNative;

enum class ColliderMode {
  None,         // not in the simulation
  Static,       // own collision object, no body
  BodyChild,    // child of its body's compound shape
  BodyTrigger,  // own collision object that follows its body
};

struct ColliderNative {
  Collider* owner = nullptr;
  WorldNative* world = nullptr;
  std::uint64_t serial = 0;  // registration order; orders pairs and callbacks
  size_t listIndex = 0;

  bool wanted = false;      // enabled on an active object
  bool queued = false;      // in the world's dirty list
  bool geometryDirty = true;
  ColliderMode mode = ColliderMode::None;
  Rigidbody* body = nullptr;
  int layer = 0;
  std::uint64_t chainHash = 0;
  std::uint64_t bodyRevision = 0;

  // Pose of the shape (centre offset included): world space for Static, the body's actor frame
  // (its Transform without scale) for BodyChild and BodyTrigger.
  Vector3 shapePosition;
  Quaternion shapeRotation;
  Vector3 lossyScale = Vector3::one();  // the collider's lossy scale as last synchronised
  Vector3 builtScale = Vector3::one();  // the lossy scale the shape was built for
  Vector3 massCentre;                   // centre of the solid in the shape's frame (hulls), m

  // Declared so that each part goes before what it points into.
  std::shared_ptr<const CollisionMesh> mesh;  // keeps the arrays meshData points into alive
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  std::unique_ptr<btCollisionShape> shape;  // what the world sees
  bool builtConvex = false;
  bool warnedConcave = false;
  std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger
  int childIndex = -1;                        // BodyChild: index in the compound

  bool simulated() const { return mode != ColliderMode::None; }
  // A fingerprint of the objects from the collider's up to `bodyObject` (or the root when none) and
  // of their local poses below it: equal fingerprints mean the same ancestry and relative pose.
  std::uint64_t Fingerprint(const GameObject* bodyObject) const;
  // Sets shapePosition, shapeRotation and lossyScale from the Transforms: in the actor frame of
  // `bodyObject`, composed the way Transform composes world poses from the body's lossy scale, or in
  // world space when there is no body.
  void Locate(const GameObject* bodyObject, Vector3 bodyScale);
  // Builds the shape for `lossyScale`; `convex` turns concave meshes into hulls. False without geometry.
  bool EnsureShape(Vector3 lossyScale, bool convex);
  // World transform of the shape as the simulation has it.
  btTransform WorldTransform() const;
  // The collision object the shape is part of.
  btCollisionObject* CollisionObject() const;
};

}  // namespace engine

namespace engine {

// Radius and half length of a capsule's core segment after scaling.
void CapsuleDimensions(const Collider::Geometry& g, Vector3 absScale, float& radius, float& halfSegment);

}  // namespace engine
