#pragma once
// Sets a car's downforce (N per m/s), for loops and high-speed stretches.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class SetCarDownForce : public engine::MonoBehaviour {
 public:
  float downForce = 5.0f;

  void DoContact(PlayerControllerBase* car);
};
