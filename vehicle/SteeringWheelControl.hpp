#pragma once
// The on-screen steering wheel of the touch controls: dragging turns it (half a degree per pixel at
// touch sensitivity 1) up to `maximumSteeringAngle` either way; let go, it returns to the centre.
// Its input is the turn over the maximum, -1..1.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace vehicle {

class SteeringWheelControl : public engine::MonoBehaviour,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerUpHandler,
                             public engine::ui::DragHandler {
 public:
  float maximumSteeringAngle = 270.0f;  // degrees
  float resetBackSpeed = 500.0f;        // degrees per second

  float angle() const { return angle_; }
  float input() const { return maximumSteeringAngle > 0.0f ? angle_ / maximumSteeringAngle : 0.0f; }
  bool pressing() const { return pressing_; }

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnDisable() override;
  void Update() override;

 private:
  float angle_ = 0.0f;
  bool pressing_ = false;
};

}  // namespace vehicle
