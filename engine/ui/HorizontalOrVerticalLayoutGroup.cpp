/*
 * Puts children one after another on the main axis and aligns each by itself on the other. Sizes
 * are read from the children's rects and handed back unchanged, so this group only moves them.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

namespace engine::ui {

namespace {
float SizeOn(const RectTransform* rt, int axis) {
  const Rect r = rt->rect();
  return axis == 0 ? r.width : r.height;
}
}  // namespace

std::uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
  return Mix(Mix(vertical_ ? 1u : 2u, spacing), reverseArrangement ? 1.0f : 0.0f);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  const auto children = rectChildren();
  float size = 0.0f;
  if (axis == MainAxis()) {
    for (const RectTransform* c : children) size += SizeOn(c, axis);
    // Skipped when empty, since size() - 1 on an unsigned zero would wrap to a huge number.
    // Children of 50 and 30 with spacing 10 give 90.
    if (!children.empty()) size += spacing * static_cast<float>(children.size() - 1);
  } else {
    for (const RectTransform* c : children) size = std::max(size, SizeOn(c, axis));
  }
  return size + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
  auto children = rectChildren();
  // Reverses a local list; the sibling order stays as it is.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  if (axis != MainAxis()) {
    for (RectTransform* c : children) {
      const float size = SizeOn(c, axis);
      SetChildAlongAxis(c, axis, StartOffset(axis, size), size);
    }
    return;
  }
  // Padding comes off again because StartOffset adds it itself.
  const float inner = PreferredSize(axis) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float pos = StartOffset(axis, inner);
  for (RectTransform* c : children) {
    const float size = SizeOn(c, axis);
    SetChildAlongAxis(c, axis, pos, size);
    pos += size + spacing;
  }
}

}  // namespace engine::ui
