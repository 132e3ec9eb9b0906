#pragma once
// Sets the drag of a car's body, or locks its rotation to the world X axis (rotation about Y and Z
// frozen), for rails and tunnels; `isLockRotation` off clears every constraint of the body.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class CarPhysicSetter : public engine::MonoBehaviour {
 public:
  float drag = 0.05f;
  bool isLockRotation = true;

  void ApplyDrag(PlayerControllerBase* car);
  void LockRotation(PlayerControllerBase* car);
};
