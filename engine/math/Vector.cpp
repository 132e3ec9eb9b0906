/*
 * Implements the vector operations that need a root, a clamp or a guard against degenerate input.
 * Lengths too small to divide by are caught first and give a zero vector, a zero angle or the
 * target itself, so such input does not turn into NaN.
 */
#include "engine/math/Vector.hpp"

namespace engine {

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  // Shorter vectors count as having no direction, so callers can test the result for zero.
  return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  const Vector2 d = target - current;
  const float dist = d.magnitude();
  // The zero test matters when maxDelta is negative, where the first test fails and the division
  // would be 0 / 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
// Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0, 0)
// gives 6 / 4 = 1.5, hence (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < Mathf::Epsilon) return zero();
  return onNormal * (Dot(v, onNormal) / sqr);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // Compares squares first, so the root is taken just for vectors that are too long. (3, 4, 0)
  // held to 2 becomes (1.2, 1.6, 0).
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos returns NaN.
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  const Vector3 c = Cross(from, to);
  // Forward to right about up crosses to +Y and gives +90; the reverse gives -90. A zero dot
  // product keeps the positive angle.
  return Dot(axis, c) < 0.0f ? -angle : angle;
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  // Each axis runs its own spring, so maxSpeed limits the components separately, not the length of
  // the velocity.
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

}  // namespace engine
