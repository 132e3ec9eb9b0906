#pragma once
// Switches a car's engine on or off, or stops the car, unless the car is being teleported or is in
// its destruction sequence (both would undo it).
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class CarEngineSetter : public engine::MonoBehaviour {
 public:
  bool isRuning = true;

  void CarEngine(PlayerControllerBase* car);
  void StopCar(PlayerControllerBase* car);
};
