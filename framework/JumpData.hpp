#pragma once
// Values of a ballistic jump, in one dimension and in three.
#include "engine/math/Vector.hpp"

struct JumpData {
  float gravity = 0.0f;
  float initialVelocity = 0.0f;
};

struct JumpData3D {
  engine::Vector3 gravity;
  engine::Vector3 initialVelocity;
};
