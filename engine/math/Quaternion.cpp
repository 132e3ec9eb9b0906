/*
 * Builds, combines and reads back rotations stored as quaternions. The builders turn angles,
 * directions or a pair of vectors into a quaternion, and the blending methods move between two of
 * them along the shorter way. A quaternion and its negation describe the same rotation, which is
 * why the blends and Angle look at the sign of the dot product. Degenerate input, such as a zero
 * axis or direction, gives the identity instead of NaN.
 */
#include "engine/math/Quaternion.hpp"

#include <cmath>

namespace engine {

// The product applies b first and then a, so swapping the operands generally changes the result.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands the quaternion into its rotation matrix and multiplies. This holds for unit quaternions;
// another length would distort the vector.
Vector3 operator*(Quaternion q, Vector3 v) {
  const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  if (m < Mathf::Epsilon) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // With up parallel to forward there is no sideways axis, so the roll is left to the shortest
  // turn from +Z.
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the largest component it can count on, which keeps s well
  // away from zero. Looking along -Z with Y up gives diagonal -1, 1, -1 and trace -1, so the m11
  // branch runs with s = 4 and yields (0, 1, 0, 0), a half turn about Y.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  const float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    // Opposite directions leave the turning axis open, so one perpendicular to a is picked; up
    // replaces right when a lies along the X axis.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalizing turns into the half-angle
  // form. At 90 degrees both are 1 and become 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    // Negating b keeps its rotation but takes the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations make sin(theta) almost zero, so the division below would lose accuracy.
  if (cosTheta > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(cosTheta);
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
      .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::fabs(Dot(a, b));
  return d > 0.999999f ? 0.0f : std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero. For rotations 90 degrees apart, a limit
  // of 30 gives t = 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

namespace {
// Degrees into [0, 360).
float Wrap360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -90 becomes 270.
  if (r < 0.0) r += 360.0;
  const auto f = static_cast<float>(r);
  // A tiny negative angle plus 360 can round up to 360 as a float, which would fall outside the
  // range.
  return f >= 360.0f ? 0.0f : f;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz, read from the rotation matrix in double. The pitch
  // comes from atan2 of its sine and cosine, which stays accurate next to +-90 degrees, where
  // asin does not; only when the cosine all but vanishes (within about 0.006 degrees of straight
  // up or down) do yaw and roll become one turn, which is then read as yaw with no roll.
  const Quaternion q = normalized();
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);
  // m02 and m22 are the sine and cosine of yaw, each scaled by the cosine of pitch, so their
  // length is that cosine.
  const double cosX = std::sqrt(m02 * m02 + m22 * m22);
  constexpr double toDegrees = 180.0 / 3.14159265358979323846;
  const double ex = std::atan2(-m12, cosX);
  double ey, ez;
  if (cosX > 1e-4) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // With roll taken as zero, the first matrix column holds just the cosine and negated sine of
    // yaw.
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  return {Wrap360(ex * toDegrees), Wrap360(ey * toDegrees), Wrap360(ez * toDegrees)};
}

}  // namespace engine
