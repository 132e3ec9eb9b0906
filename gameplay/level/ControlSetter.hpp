#pragma once
// Restricts what the player may control (the control flag word: -1 full, 0 none, else one bit per
// CarControlSetting), posted to the touch controls for the player's car only; or turns a car's
// motion along its nose.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class ControlSetter : public engine::MonoBehaviour {
 public:
  int controlSetting = -1;
  float fixPath = 0.0f;         // designer setting; nothing reads it
  bool stopResultCheck = true;  // designer setting; nothing reads it

  void ControlSetting(PlayerControllerBase* car);
  // No spin; the car's speed along its forward direction.
  void SetForwardVelocity(PlayerControllerBase* car);
};
