/*
 * Describes a rectangle by corner and size and derives its edges, centre and hit tests from them.
 * The tests expect a width and height that are not negative.
 */
#pragma once
// Axis-aligned rectangle by its minimum corner and size.
#include "engine/math/Vector.hpp"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The maximum edges are excluded, so a point on the border of two adjoining rectangles belongs
  // to one.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Rectangles that merely share an edge do not overlap.
  bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
