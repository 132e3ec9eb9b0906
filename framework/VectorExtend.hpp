#pragma once
// Vector helpers of the game.
#include "engine/math/Vector.hpp"

namespace VectorExtend {

// Component-wise products.
inline engine::Vector3 Multi(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Scale(a, b); }
inline engine::Vector3 Multi(engine::Vector3 a, float x, float y, float z) { return {a.x * x, a.y * y, a.z * z}; }
inline engine::Vector2 Multi(engine::Vector2 a, engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace VectorExtend
