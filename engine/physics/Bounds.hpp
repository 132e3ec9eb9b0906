#pragma once
// An axis-aligned box in world space, given by its centre and half size (extents).
#include "engine/math/Vector.hpp"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Inclusive of the faces.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box to hold the point, or the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  Vector3 ClosestPoint(Vector3 point) const;
};

}  // namespace engine
