#pragma once
// The showroom's touch surface: keeps whether a finger is down and the pointer's movement of the
// last drag event, which the pan controller consumes.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/PointerHandlers.hpp"

class PanTouchArea : public engine::MonoBehaviour,
                     public engine::ui::PointerDownHandler,
                     public engine::ui::DragHandler,
                     public engine::ui::PointerUpHandler {
 public:
  engine::Vector2 startPosition;
  engine::Vector2 currentPos;
  engine::Vector2 delta;  // pixels; set to (0, 0) once consumed
  bool isPress = false;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};
