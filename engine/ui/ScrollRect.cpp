/*
 * Turns pointer drags and normalized positions into moves of the content. Both paths measure
 * content and viewport with ExtentOn, in the viewport's space, and raise onValueChanged after a
 * move. A drag records its start in OnBeginDrag, and OnDrag does nothing without it.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/RectMask2D.hpp"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::set_viewport(RectTransform* v) {
  viewport_ = Ref<RectTransform>(v);
  MaskViewport();
}

void ScrollRect::MaskViewport() {
  // Without a viewport of its own the scroll view masks its own rect. An existing mask is kept, so
  // repeated calls add no second one.
  RectTransform* v = viewport();
  if (v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

ScrollRect::Extent ScrollRect::ExtentOn(int axis) const {
  const RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  if (!c || !v) return {0, 0, 0, 0};
  const auto corners = c->GetWorldCorners();
  const Vector3 lo = v->InverseTransformPoint(corners[0]);
  const Vector3 hi = v->InverseTransformPoint(corners[2]);
  const Rect view = v->rect();
  if (axis == 0) return {lo.x, hi.x - lo.x, view.xMin(), view.width};
  return {lo.y, hi.y - lo.y, view.yMin(), view.height};
}

float ScrollRect::Normalized(int axis) const {
  const Extent e = ExtentOn(axis);
  const float range = e.contentSize - e.viewSize;
  // Content that fits has no range to divide by, so the result is 1 if it starts before the
  // viewport's lower edge and 0 otherwise.
  if (range <= 0.0f) return (e.viewMin > e.contentMin) ? 1.0f : 0.0f;
  return (e.viewMin - e.contentMin) / range;
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Extent e = ExtentOn(axis);
  const float range = e.contentSize - e.viewSize;
  // With a view of 100 starting at -50 and content of 300, the range is 200, so value 0.25 wants
  // the content's lower edge at -100. Content that fits is aligned to the viewport's lower edge
  // for every value.
  const float wantedMin = e.viewMin - value * std::max(range, 0.0f);
  const float shift = wantedMin - e.contentMin;
  if (shift == 0.0f) return;
  Vector3 p = c->localPosition();
  (axis == 0 ? p.x : p.y) += shift;
  c->set_localPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

// The content must be set unless movement is unrestricted. With the same sizes the lower edge may
// lie from -250 to -50; a target putting it at -30 is pulled back by 20.
Vector2 ScrollRect::Clamp(Vector2 position) const {
  if (movementType == MovementType::Unrestricted) return position;
  const RectTransform* c = content_.get();
  const Vector2 now = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const Extent e = ExtentOn(axis);
    const float move = (axis == 0 ? position.x - now.x : position.y - now.y);
    const float min = e.contentMin + move;
    const float range = std::max(e.contentSize - e.viewSize, 0.0f);
    // The content's lower edge stays between viewMin - range and viewMin.
    const float clampedMin = Mathf::Clamp(min, e.viewMin - range, e.viewMin);
    (axis == 0 ? position.x : position.y) += clampedMin - min;
  }
  return position;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  dragging_ = true;
  pointerStart_ = eventData.position;
  contentStart_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content_.get();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  // Pointer movement is in pixels and the content's position in its parent's units: at scale 2, 40
  // pixels move it 20.
  const Vector3 scale = c->parent() ? c->parent()->lossyScale() : Vector3::one();
  // Measured from the start of the drag and not from the last event, so movement beyond a limit
  // does not add up.
  Vector2 moved = eventData.position - pointerStart_;
  moved = {scale.x != 0 ? moved.x / scale.x : 0.0f, scale.y != 0 ? moved.y / scale.y : 0.0f};
  Vector2 target = contentStart_ + moved;
  if (!horizontal) target.x = c->anchoredPosition().x;
  if (!vertical) target.y = c->anchoredPosition().y;
  target = Clamp(target);
  if (target == c->anchoredPosition()) return;
  c->set_anchoredPosition(target);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

}  // namespace engine::ui
