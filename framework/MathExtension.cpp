/*
 * Evaluates a Catmull-Rom segment directly as a cubic polynomial in t.
 */
#include "framework/MathExtension.hpp"

namespace MathExtension {

engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 1 the p0, p1 and p3 terms cancel and 0.5 * 2 * p2 remains.
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace MathExtension
