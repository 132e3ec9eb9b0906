/*
 * Stores the line's points and turns simple start and end settings into a width curve and a colour
 * gradient. The end values are read back by evaluating those, so setting one end passes the other
 * end's present value through and rebuilds the whole curve or gradient.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

// A negative count empties the line.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer.SetPosition index " + std::to_string(index) + " out of bounds (" +
                    std::to_string(positionCount()) + " points)");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

int LineRenderer::GetPositions(std::span<Vector3> out) const {
  const size_t n = std::min(out.size(), positions_.size());
  std::copy_n(positions_.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Divides by the multiplier because the getters multiply by it. With a multiplier of 2, widths 1
// and 3 are stored as 0.5 and 1.5. A zero multiplier is first replaced by 1, since nothing could
// be divided by it. Inner curve keys are lost.
void LineRenderer::SetWidths(float start, float end) {
  const float m = widthMultiplier != 0.0f ? widthMultiplier : 1.0f;
  if (widthMultiplier == 0.0f) widthMultiplier = 1.0f;
  widthCurve = AnimationCurve::Linear(0.0f, start / m, 1.0f, end / m);
}

void LineRenderer::set_startWidth(float w) { SetWidths(w, endWidth()); }
void LineRenderer::set_endWidth(float w) { SetWidths(startWidth(), w); }

// Alpha is given as its own keys because the gradient ignores the alpha of colour keys.
void LineRenderer::SetColors(Color start, Color end) {
  colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

}  // namespace engine
