#pragma once
// A wheel of a vehicle body: a suspension ray under the wheel's position that carries the body, rolls
// it along the ground and applies drive, brake and steering. It belongs to the Rigidbody on its
// object or the nearest parent that has one; all wheels of a body form one raycast vehicle (see
// VehicleRig). It takes part while it is enabled and its object is active.
//
// The wheel's position is the top of its suspension: the wheel centre travels from there down to
// `suspensionDistance` along the object's down axis. Positive steering turns the wheel to the right
// (towards +X), positive motor torque drives it forward (+Z). Settings and torques are read at every
// physics step; the ground contact, suspension force, slip and spin are those of the last step.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "vehicle/WheelHit.hpp"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class VehicleWorld;

class WheelCollider : public engine::Behaviour {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.35f;             // m
  float suspensionDistance = 0.3f;  // m of travel
  float spring = 35000.0f;          // N/m
  float damper = 4500.0f;           // N·s/m
  float grip = 1.0f;                // tyre friction coefficient
  float rollInfluence = 0.1f;       // how much of the sideways grip rolls the body, 0..1

  float motorTorque = 0.0f;  // N·m
  float brakeTorque = 0.0f;  // N·m, 0 or more
  float steerAngle = 0.0f;   // degrees

  // The body this wheel belongs to while it takes part; none otherwise.
  engine::Rigidbody* attachedRigidbody() const { return body_.get(); }
  bool isGrounded() const { return grounded_; }
  // False and `hit` untouched while the wheel is off the ground.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and orientation (steering and spin included), world.
  void GetWorldPose(engine::Vector3& position, engine::Quaternion& rotation) const;
  float rpm() const { return spinRate_ * 9.5492966f; }
  // Current distance from the top of the suspension to the wheel centre, m.
  float suspensionLength() const { return suspensionLength_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VehicleRig;

  void Leave();

  VehicleWorld* world_ = nullptr;
  engine::Ref<engine::Rigidbody> body_;
  bool grounded_ = false;
  WheelHit hit_;
  float suspensionLength_ = 0.0f;
  float spinAngle_ = 0.0f;  // radians
  float spinRate_ = 0.0f;   // radians per second
};

}  // namespace vehicle
