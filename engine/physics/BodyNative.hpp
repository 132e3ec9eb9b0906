#pragma once
// Engine-internal: the Bullet side of one Rigidbody, owned by it: the btRigidBody, its compound of
// solid colliders, the body's trigger colliders and the forces gathered for the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsNative.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct WorldNative;

struct BodyNative {
  Rigidbody* owner = nullptr;
  WorldNative* world = nullptr;
  GameObject* object = nullptr;  // known from the first flush
  size_t listIndex = 0;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;  // compound order, by serial
  std::vector<Collider*> triggers;  // by serial

  bool active = false;       // object active in the hierarchy
  bool inWorld = false;
  bool queued = false;       // in the world's dirty list
  bool rebuild = true;       // compound and filtering out of date
  bool massDirty = true;     // mass properties out of date
  bool triggerPosesDirty = false;
  bool retired = false;      // the component is gone or destroyed
  bool moved = false;        // MovePosition/MoveRotation applied this step
  std::uint32_t layers = 0;  // layers of the compound's colliders

  // Actor frame: the object's world pose as last synchronised.
  Vector3 actorPosition;
  Quaternion actorRotation;
  Vector3 lossyScale = Vector3::one();
  // Centre-of-mass frame in the actor frame; the btRigidBody's transform is actor * this.
  Vector3 comPosition;
  Quaternion comRotation;
  Vector3 inertia = Vector3::one();
  Vector3 preStepVelocity;

  // Forces and velocity changes gathered until the next step.
  btVector3 force{0, 0, 0}, torque{0, 0, 0};
  btVector3 linearImpulse{0, 0, 0}, angularImpulse{0, 0, 0};
  btVector3 deltaV{0, 0, 0}, deltaW{0, 0, 0};
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  float dampedDrag = -1.0f, dampedAngularDrag = -1.0f, dampedStep = -1.0f;

  BodyNative();
  btTransform ComFrame() const { return MakeTransform(comPosition, comRotation); }
  btTransform ActorTransform() const { return MakeTransform(actorPosition, actorRotation); }
  // Places the Bullet body at `actor` without changing its velocity.
  void Teleport(Vector3 position, Quaternion rotation);
  void AddToWorld();
  void RemoveFromWorld();
  // Rebuilds the compound from `children`, the mass properties and the Bullet flags.
  void Rebuild();
  // Centre of mass, inertia and the children's placement relative to the centre of mass.
  void ApplyMassProperties();
  // Sweeps the body along its step when it moves far for its size (see the definition).
  void EnableContinuousCollision();
  void ApplyFactorsAndGravity();
  void PlaceTriggers();
  void ClearPending();
};

}  // namespace engine
