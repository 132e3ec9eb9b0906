#pragma once
// Sets the scale factor of the canvas on its object from the screen size: constant, or scaled with
// the screen against a reference resolution, matching width (0) or height (1) or a log blend.
#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  // The factor for a screen of `screen` pixels.
  float ScaleFactorFor(Vector2 screen) const;

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;
};

}  // namespace engine::ui
