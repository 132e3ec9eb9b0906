/*
 * Copies a layout group's preferred size onto the rect of the same object, one axis per call, and
 * leaves the rect alone without an enabled group.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  const LayoutGroup* group = GetComponent<LayoutGroup>();
  if (mode == FitMode::Unconstrained || !rt || !group || !group->enabled()) return;
  const float size = group->PreferredSize(axis);
  const Rect r = rt->rect();
  // An axis that already has the right size is not written again.
  if ((axis == 0 ? r.width : r.height) == size) return;
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
