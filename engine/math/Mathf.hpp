#pragma once
// Single-precision maths with the engine's rules: angles in degrees, clamped interpolation,
// Repeat/DeltaAngle on the [0, length) circle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Saturate.hpp"

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Abs(float v) { return std::fabs(v); }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float v) { return std::floor(v); }
// Float to int that saturates at the int limits and reads NaN as 0 (a plain cast is undefined there).
inline int SaturateToInt(float v) { return SaturateRealToInt32(v); }
inline int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
// Rounds halves to the even neighbour, as the engine does.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Critically damped spring towards target; velocity is carried by the caller between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

}  // namespace engine::Mathf
