#pragma once
// A development probe of a car's acceleration: when its car starts, it takes the car over as the
// player's computer-driven vehicle, counts down `timeToStart` seconds (logging the seconds left once
// per second), then holds full throttle until the car reaches `targetSpeed` and logs the seconds that
// took. It sits on the car's root object beside the car controller.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace vehicle {
class CarController;
}

class SpeedTest : public engine::MonoBehaviour {
 public:
  float timeToStart = 3.0f;  // s of count-down
  engine::Ref<vehicle::CarController> carController;
  bool isRun = false;
  float targetSpeed = 100.0f;  // km/h
  float timeCounter = 0.0f;    // s at full throttle so far

  void Start() override;
  void Update() override;

 private:
  engine::Routine CountDown();
};
