#pragma once
// One input axis of a rig camera: a value moved by an input value times a maximum speed, wrapped or
// clamped to its range. With an input axis name the input value is read from that input axis at
// each update; without one it is what the game wrote.
#include <string>

namespace engine {

struct CameraAxis {
  float value = 0.0f;
  float minValue = -180.0f;
  float maxValue = 180.0f;
  bool wrap = true;
  float maxSpeed = 300.0f;  // value units per second at full input
  bool invertInput = false;
  std::string inputAxisName;
  float inputAxisValue = 0.0f;

  void Update(float deltaSeconds);
};

}  // namespace engine
