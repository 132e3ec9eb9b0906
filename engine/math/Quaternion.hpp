#pragma once
// Unit quaternion rotations. Euler angles are degrees applied Z, then X, then Y (the engine's order);
// positive yaw turns +Z towards +X.
#include "engine/math/Vector.hpp"

namespace engine {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
};

}  // namespace engine
