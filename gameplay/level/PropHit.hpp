#pragma once
// When a dormant prop counts a collision as a hit. A woken prop already rests against the ground
// under it and the pieces beside it, and those contacts begin the moment it gets its collisions; they
// meet it at no speed. A hit is something arriving: a car, a flying piece, the prop thrown by a blast.
#include "engine/physics/Collision.hpp"

inline constexpr float kPropHitSpeed = 0.5f;  // m/s between the two sides

inline bool IsPropHit(const engine::Collision& collision) {
  return collision.relativeVelocity.sqrMagnitude() >= kPropHitSpeed * kPropHitSpeed;
}
