#pragma once
// Rights a car in the air: every physics step while the car has no wheel on the ground, the roll
// and pitch spin (the x and z components of the body's angular velocity) is damped and a torque
// turns the car's up axis toward world up,
//   torque = cross(up, world up) × mass × flightStabilizationForce × flightStabilizationForceScale,
// so it is strongest on a car on its side and nothing on a car flying level. It sits on the car's
// root beside the driver component, which enables it as its autoBalance flag says; a flight-balance
// zone raises the scale while the car is inside, and enabling the component puts it back to 1.
#include "cars/CarParts.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;

namespace engine {
class Rigidbody;
}

class CarFlightAutoBalance : public CarFlightAutoBalanceBase {
 public:
  // ---- designer data ----
  engine::Ref<PlayerControllerBase> controller;  // the driver on this object when left empty
  float flightStabilizationForce = 0.1f;
  float flightStabilizationForceScale = 1.0f;
  float flightStabilizationDamping = 0.0f;  // share of the roll and pitch spin taken per second

  // ---- state ----
  float afterFlightSlipperyTiresTime = 0.0f;  // s; 1 in the air, then runs out on the ground
  engine::Ref<engine::Rigidbody> rigid;        // the body on the controller's object
  bool isValid = false;                        // a body was found at start

  // One stabilisation step of the physics step time.
  void BalanceUpdate();

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
};
