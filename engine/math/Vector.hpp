/*
 * Supplies the small value types for positions, directions and sizes that the other maths and
 * input code builds on. Arithmetic is done component by component and returns new values, and the
 * compound operators are written through the plain ones so that both agree. Equality is
 * approximate, which suits computed positions but not use as an exact key. The simple operations
 * sit here inline, while those needing guards or several steps are defined out of line.
 */
#pragma once
// Two- and three-component float vectors. Y is up, Z forward, X right.
#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the root, so comparing lengths is cheaper through squares, with the limit squared as
  // well.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;

  // Positive when the vectors point broadly the same way, zero when perpendicular, negative when
  // opposed; for unit vectors it is the cosine of the angle.
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked: zero gives infinities or NaN, so callers such as normalized() test
  // the length first.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Equal when closer than 1e-5, as the engine compares vectors.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, landing on the plane z =
  // 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  // Explicit because it drops z, a loss the caller should have to spell out.
  explicit operator Vector2() const { return {x, y}; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and the order matters: up with forward gives right, while
  // forward with up gives left. Parallel inputs give zero, which LookRotation uses to detect an
  // unusable up vector.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // A t outside [0, 1] continues along the line: from 0 to 10 with t = 1.5 gives 15.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Removes the part of v along the normal, leaving the part that lies in the plane. A zero normal
  // returns v unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector3 from, Vector3 to);
  // Angle in degrees from `from` to `to`, signed by the turn about `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // The caller keeps velocity between calls and passes the same variable again; resetting it each
  // frame would lose the spring's momentum.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::Infinity);
  // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
  // 2, 0). Together with Max it yields the corners of the box around two points.
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  // Tests the length of the difference, so closeness does not chain: a may equal b and b equal c
  // while a and c differ. A NaN component makes the comparison false, even of a vector with
  // itself.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

}  // namespace engine
