/*
 * Computes a canvas scale factor from the ratios of screen to reference size, or returns the fixed
 * scaleFactor in the other modes.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor;
  // Non-positive sizes would give a division by zero or a logarithm without a usable value.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return scaleFactor;
  const float wide = screen.x / referenceResolution.x;
  const float high = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wide, high);
    case ScreenMatchMode::Shrink:
      return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blend in log space so that matching halfway treats doubling and halving alike.
  const float logWidth = std::log2(wide);
  const float logHeight = std::log2(high);
  // Ratios 2 and 0.5 have logs 1 and -1; matched at 0.5 they blend to 0, so the factor is 1, where
  // a plain average would give 1.25.
  return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine::ui
