#pragma once
// A scroll view: dragging moves the content inside the viewport along the allowed axes (clamped to
// the content's extent unless unrestricted). The normalized position is 0..1 per axis (0 at the
// left and bottom); onValueChanged reports it after every move. No inertia; elastic movement is
// clamped like clamped movement. The content is expected to be a child of the viewport, which
// clips it: the scroll view puts a viewport mask on it when it has none.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

class ScrollRect : public MonoBehaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void set_content(RectTransform* c) { content_ = Ref<RectTransform>(c); }
  // Its own rect when none is set.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* v);

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return Normalized(0); }
  void set_horizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void set_verticalNormalizedPosition(float v) { SetNormalized(1, v); }

  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = Vector2::zero(); }

  void Awake() override { MaskViewport(); }
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  Vector2 velocity;
  EventSlot<Vector2> onValueChanged;

 private:
  // Content and viewport extents on one axis, in the viewport's space.
  struct Extent {
    float contentMin, contentSize, viewMin, viewSize;
  };
  Extent ExtentOn(int axis) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
  Vector2 Clamp(Vector2 contentPosition) const;
  void MaskViewport();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

}  // namespace engine::ui
