/*
 * Detects by hash when a group needs a new layout, and puts its children into place.
 * LayoutIfChanged compares a fresh Signature with the one stored after the last layout and runs
 * LayoutAxis for both axes if they differ. Subclasses get the start of their content from
 * StartOffset and place each child through SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiWorld.hpp"

namespace engine::ui {

LayoutGroup::LayoutGroup() { UiWorld::Get().layoutGroups.Add(this); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject()->children())
    if (child->activeSelf() && !child->isDestroyed())
      if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) out.push_back(rt);
  return out;
}

std::uint64_t LayoutGroup::Mix(std::uint64_t h, float v) {
  std::uint32_t bits;
  // Copies the bits, since a cast to an integer would make 10.2 and 10.7 look the same.
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}

std::uint64_t LayoutGroup::Signature() const {
  std::uint64_t h = 14695981039346656037ull ^ SettingsHash();
  const Rect own = rectTransform() ? rectTransform()->rect() : Rect();
  h = Mix(Mix(h, own.width), own.height);
  for (float v : {static_cast<float>(padding.left), static_cast<float>(padding.right), static_cast<float>(padding.top),
                  static_cast<float>(padding.bottom), static_cast<float>(childAlignment)})
    h = Mix(h, v);
  // Walks the children in place: this runs every frame for every group.
  for (const auto& child : gameObject()->children()) {
    const auto* c = dynamic_cast<const RectTransform*>(child->transform());
    if (!c || !child->activeSelf() || child->isDestroyed()) continue;
    // Ids go in by sibling order, so swapping two children of equal size still counts as a change.
    h = (h ^ static_cast<std::uint64_t>(c->GetInstanceID())) * 1099511628211ull;
    const Vector2 s = c->sizeDelta();
    h = Mix(Mix(h, s.x), s.y);
  }
  return h;
}

void LayoutGroup::Layout() {
  if (!rectTransform()) return;
  LayoutAxis(0);
  LayoutAxis(1);
  // Taken after placing, because a grid resizes its children; a signature from before would cause
  // another layout at the next check.
  lastSignature_ = Signature();
  laidOut_ = true;
}

bool LayoutGroup::LayoutIfChanged() {
  if (laidOut_ && Signature() == lastSignature_) return false;
  Layout();
  return true;
}

void LayoutGroup::SetLayoutHorizontal() {
  ++horizontalCalls_;
  if (rectTransform()) LayoutAxis(0);
}

// Records the signature, which SetLayoutHorizontal does not, so call this one second.
void LayoutGroup::SetLayoutVertical() {
  ++verticalCalls_;
  if (!rectTransform()) return;
  LayoutAxis(1);
  lastSignature_ = Signature();
  laidOut_ = true;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Reads the alignment as row * 3 + column: value 5 gives 1.0 across and 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  // Negative when the content is too large: 260 centred in 200 without padding starts at -30 and
  // sticks out equally on both sides.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// `pos` is measured from the left edge (axis 0) or down from the top edge (axis 1).
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
  const Vector2 topLeft{0.0f, 1.0f};
  if (!(child->anchorMin() == topLeft)) child->set_anchorMin(topLeft);
  if (!(child->anchorMax() == topLeft)) child->set_anchorMax(topLeft);
  Vector2 delta = child->sizeDelta();
  float& d = axis == 0 ? delta.x : delta.y;
  if (d != size) {
    d = size;
    child->set_sizeDelta(delta);
  }
  Vector2 p = child->anchoredPosition();
  const Vector2 pivot = child->pivot();
  if (axis == 0)
    p.x = pos + size * pivot.x;
  else
    p.y = -pos - size * (1.0f - pivot.y);
  child->set_anchoredPosition(p);
}

}  // namespace engine::ui
