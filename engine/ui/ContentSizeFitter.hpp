#pragma once
// Sizes its own rect to what the layout group on the same object would like, per axis. Minimum and
// preferred fits both take the group's preferred size (minimum sizes are not modelled).
#include "engine/core/Component.hpp"

namespace engine::ui {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  void SetLayoutHorizontal() { Fit(0); }
  void SetLayoutVertical() { Fit(1); }

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  void Fit(int axis);
};

}  // namespace engine::ui
