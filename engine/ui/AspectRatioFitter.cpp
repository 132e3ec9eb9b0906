/*
 * Resizes the rect on its own object to a width over height ratio, recomputing after either setter
 * and doing nothing while inactive or without a RectTransform.
 */
#include "engine/ui/AspectRatioFitter.hpp"

#include <algorithm>

#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void AspectRatioFitter::set_aspectRatio(float ratio) {
  // The lower bound keeps Apply's divisions by the ratio away from zero.
  aspectRatio_ = std::clamp(ratio, 0.001f, 1000.0f);
  Apply();
}

void AspectRatioFitter::set_aspectMode(AspectMode mode) {
  aspectMode_ = mode;
  Apply();
}

void AspectRatioFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || !isActiveAndEnabled()) return;
  const Rect r = rt->rect();
  switch (aspectMode_) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / aspectRatio_);
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * aspectRatio_);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const Vector2 parent = rt->parentRect().size();
      // Anchors on the parent's corners make sizeDelta an offset from the parent's size.
      rt->set_anchorMin(Vector2::zero());
      rt->set_anchorMax(Vector2::one());
      rt->set_anchoredPosition(Vector2::zero());
      Vector2 delta = Vector2::zero();
      // For a 200 by 100 parent and ratio 1, `wider` is true: fitting sets delta.x to -100 (100 by
      // 100), enveloping sets delta.y to 100 (200 by 200).
      const bool wider = parent.y * aspectRatio_ < parent.x;
      if (wider != (aspectMode_ == AspectMode::FitInParent))
        delta.y = parent.x / aspectRatio_ - parent.y;
      else
        delta.x = parent.y * aspectRatio_ - parent.x;
      rt->set_sizeDelta(delta);
      return;
    }
  }
}

}  // namespace engine::ui
