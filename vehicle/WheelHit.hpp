#pragma once
// What a wheel touches, as the last physics step left it.
#include "engine/math/Vector.hpp"

namespace engine {
class Collider;
}

namespace vehicle {

struct WheelHit {
  engine::Vector3 point;               // contact point on the ground, world
  engine::Vector3 normal;              // ground normal, world
  engine::Vector3 forwardDir;          // rolling direction along the ground, world
  engine::Vector3 sidewaysDir;         // the wheel's axle along the ground, world
  float force = 0.0f;                  // suspension force pressing the wheel down, N
  float forwardSlip = 0.0f;            // share of grip lost to driving (+) or braking (-), -1..1
  float sidewaysSlip = 0.0f;           // sideways over rolling speed at the contact
  engine::Collider* collider = nullptr;  // valid for the frame of the query only
};

}  // namespace vehicle
