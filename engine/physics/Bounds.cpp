/*
 * Does the box arithmetic by going through the minimum and maximum corners and converting back to
 * centre and extents.
 */
#include "engine/physics/Bounds.hpp"

namespace engine {

Bounds Bounds::FromMinMax(Vector3 lo, Vector3 hi) {
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  // Boxes overlap only if their ranges meet on all three axes; touching faces count.
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// The current box is always kept, so start a gathering loop from a box around its first item.
void Bounds::Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
  *this = FromMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

}  // namespace engine
