#pragma once
// Number and vector helpers of the game, in single precision.
#include "engine/math/Mathf.hpp"
#include "engine/math/Vector.hpp"

namespace MathExtension {

inline float Clamp(float v) { return engine::Mathf::Clamp01(v); }
inline float Clamp(float v, float min, float max) { return engine::Mathf::Clamp(v, min, max); }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
inline float Min(float a, float b) { return engine::Mathf::Min(a, b); }
inline float Max(float a, float b) { return engine::Mathf::Max(a, b); }
inline float Abs(float v) { return engine::Mathf::Abs(v); }
inline engine::Vector3 ZeroHeight(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);

}  // namespace MathExtension
