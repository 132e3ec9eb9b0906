#pragma once
// A speed-limit zone's two ends: entering caps the car's speed at `limitValue` km/h, leaving lifts
// every cap (-1), whatever the car had before.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class SpeedLimit : public engine::MonoBehaviour {
 public:
  float limitValue = 150.0f;  // km/h

  void DolimitSpeed(PlayerControllerBase* car);
  void StoplimitSpeed(PlayerControllerBase* car);
};
