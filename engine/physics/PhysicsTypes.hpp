#pragma once
// Small enumerations of the physics API: how forces are applied, which motions a body keeps frozen,
// and how queries treat trigger colliders.
#include <cstdint>

namespace engine {

// How AddForce and its relatives interpret their vector.
enum class ForceMode {
  Force,           // continuous force over the step, N (mass-dependent)
  Acceleration,    // continuous acceleration over the step, m/s² (ignores mass)
  Impulse,         // instant impulse, N·s (mass-dependent)
  VelocityChange,  // instant change of velocity, m/s (ignores mass)
};

// Motions a body may not make, in world axes. Flags combine with | and &.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) & 126u);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Kept for the game's settings; bodies are not interpolated between steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

}  // namespace engine
