#pragma once
// Shapes a car's motion: drops the sideways (world X) part of its velocity keeping its speed, or
// pushes it with a bonus acceleration between its front wheels.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Vector.hpp"

class PlayerControllerBase;

class CarStatsModifile : public engine::MonoBehaviour {
 public:
  engine::Vector3 forceDirection = engine::Vector3::zero();
  float force = 0.0f;  // m/s², acceleration mode

  void SetForwardVelocity(PlayerControllerBase* car);
  void AddBonusForce(PlayerControllerBase* car);
};
