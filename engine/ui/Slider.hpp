#pragma once
// A value between minValue and maxValue (whole numbers when asked), moved by pressing or dragging
// along the slider's rect. Setting the value clamps it and raises onValueChanged only when the
// stored value changes; SetValueWithoutNotify raises nothing. The fill and handle rects follow.
#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float t);

  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool on);

  RectTransform* fillRect() const { return fillRect_.get(); }
  void set_fillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  Direction direction = Direction::LeftToRight;
  EventSlot<float> onValueChanged;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
