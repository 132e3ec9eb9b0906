#pragma once
// Keeps its rect at an aspect ratio (width over height): one side follows the other, or the rect
// fits inside or envelops its parent. Applies when its settings change and when enabled.
#include "engine/core/Component.hpp"

namespace engine::ui {

class AspectRatioFitter : public Behaviour {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  float aspectRatio() const { return aspectRatio_; }
  void set_aspectRatio(float ratio);
  AspectMode aspectMode() const { return aspectMode_; }
  void set_aspectMode(AspectMode mode);

  void Apply();
  void OnEnable() override { Apply(); }

 private:
  float aspectRatio_ = 1.0f;
  AspectMode aspectMode_ = AspectMode::None;
};

}  // namespace engine::ui
