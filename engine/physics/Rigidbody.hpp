#pragma once
// A rigid body on a GameObject: the object's Transform follows the simulation, and moving the
// Transform teleports the body at the next step. Its colliders (on the object and below it) form its
// shape. Velocities are in world axes, in m/s and rad/s; the centre of mass and the inertia tensor are
// in the object's local axes (without scale) and are derived from the colliders until set.
//
// Forces and velocity changes gather until the next physics step. Drag slows the body by the factor
// 1 - drag * step each step. A body with nothing acting on it falls asleep after a while.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class PhysicsWorld;
struct BodyNative;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float kg);
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool on);
  // Off: the body neither collides nor triggers; queries still see its colliders.
  bool detectCollisions() const { return detectCollisions_; }
  void set_detectCollisions(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void set_freezeRotation(bool on);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void set_interpolation(RigidbodyInterpolation i) { interpolation_ = i; }

  Vector3 velocity() const;
  void set_velocity(Vector3 v);
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 w);

  Vector3 centerOfMass() const;
  void set_centerOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  Vector3 inertiaTensor() const;
  void set_inertiaTensor(Vector3 diagonal);
  Quaternion inertiaTensorRotation() const;
  void set_inertiaTensorRotation(Quaternion q);
  // Back to the tensor and rotation derived from the colliders.
  void ResetInertiaTensor();

  // The body's pose; setting it teleports the body and its Transform at once.
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  // Moves the body at the next step: a kinematic body sweeps there and pushes what it meets, any
  // other body is placed there.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from `position`, applied at the body's point closest to it (over its solid
  // colliders; the centre of mass when it has none). With d the distance from `position` to that
  // point, the magnitude is explosionForce * (1 - d / radius); beyond the radius nothing happens, and
  // a radius of 0 gives the full force at any distance. The direction runs from `position`, lowered by
  // `upwardsModifier` along the world up axis, to the point (from `position` to the centre of mass
  // when the point is the position itself).
  void AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Velocity of a point moving with the body, world or local coordinates.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Engine-internal.
  BodyNative& native() const { return *native_; }

 private:
  void MassChanged();
  bool CanAct() const;

  PhysicsWorld* world_;
  std::unique_ptr<BodyNative> native_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  bool centerOfMassSet_ = false;
  bool inertiaTensorSet_ = false;
  bool inertiaRotationSet_ = false;
  Vector3 centerOfMass_;
  Vector3 inertiaTensor_ = Vector3::one();
  Quaternion inertiaTensorRotation_;

  friend struct BodyNative;
};

}  // namespace engine
