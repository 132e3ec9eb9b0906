/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle rects.
 * Presses and drags become a fraction of the slider's rect in UpdateDrag, which passes through
 * set_normalizedValue to Set, where values are clamped, stored, drawn and reported in that order.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine::ui {

float Slider::Clamped(float v) const {
  // The bounds are sorted first, so a minValue of 10 with a maxValue of 0 still clamps to 0..10.
  v = Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  // Compared after clamping: setting 1.5 on a slider already at its maximum of 1 reports nothing.
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float t) { set_value(Mathf::Lerp(minValue_, maxValue_, t)); }

// A changed range re-clamps the value, which reports a change like any other set.
void Slider::set_minValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  // Set returns early when the value stays the same, yet its fraction may differ: 5 is at 0.5 in
  // 0..10 but at 0.25 in 0..20.
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
  if (wholeNumbers_ == on) return;
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* r) {
  fillRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* r) {
  handleRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    // The fill grows from the starting end by moving one anchor edge. At t = 0.3 it spans 0 to
    // 0.3, or 0.7 to 1 when reversed.
    float& edge = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
    edge = reversed ? 1.0f - t : t;
    fill->set_anchorMin(lo);
    fill->set_anchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    // Both anchors meet at the value on the sliding axis and span the whole parent on the other.
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    const float at = reversed ? 1.0f - t : t;
    if (horizontal)
      lo.x = hi.x = at;
    else
      lo.y = hi.y = at;
    handle->set_anchorMin(lo);
    handle->set_anchorMax(hi);
  }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

// The value under the pointer along the slider's own rect.
void Slider::UpdateDrag(const PointerEventData& eventData) {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!rt) return;
  const Vector3 local = rt->InverseTransformPoint({eventData.position.x, eventData.position.y, rt->position().z});
  const Rect r = rt->rect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float span = horizontal ? r.width : r.height;
  if (span <= 0.0f) return;
  // In a rect from -100 to 100, local x 50 gives 0.75, which right-to-left turns into 0.25. A
  // pointer beyond either end gives that end's value.
  float t = horizontal ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
  t = Mathf::Clamp01(t);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  set_normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base records the press even when MayDrag then refuses to move the value.
  Selectable::OnPointerDown(eventData);
  if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine::ui
