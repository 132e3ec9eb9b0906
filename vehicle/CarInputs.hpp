#pragma once
// The controls record of a car. Every driver fills one: the touch controls (through the input
// manager's shared record), the computer drivers, traffic and tests. A car reads the record it holds
// once per physics step; see CarController for how it combines with the input fields.
//
// In reverse the pedals keep their meaning relative to the car's direction of travel: throttle
// drives the car along its current direction (backwards in reverse), brake holds it. Drivers that
// think in "forward" and "backward" swap the two while the car's direction is -1.
#include "engine/math/Vector.hpp"

namespace vehicle {

struct CarInputs {
  float throttleInput = 0.0f;   // 0..1
  float brakeInput = 0.0f;      // 0..1
  float steerInput = 0.0f;      // -1 full left .. 1 full right
  float clutchInput = 0.0f;     // 0 engaged .. 1 disengaged
  float handbrakeInput = 0.0f;  // 0..1
  float boostInput = 0.0f;      // 0..1; above 0.5 asks for nitro
  float shieldInput = 0.0f;     // carried for the game; the car does not read it
  int gearInput = 0;            // carried for the game; the gearbox shifts by itself
  float orbitX = 0.0f;          // camera orbit input, horizontal
  float orbitY = 0.0f;          // camera orbit input, vertical
  engine::Vector2 scroll;       // camera zoom input

  // True when any pedal or the wheel is moved.
  bool AnyDriving() const {
    return throttleInput != 0.0f || brakeInput != 0.0f || steerInput != 0.0f || handbrakeInput != 0.0f;
  }
};

}  // namespace vehicle
