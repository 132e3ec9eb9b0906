/*
 * Turns pointer drags into a clamped wheel angle and winds it back to zero while nothing presses.
 */
#include "vehicle/SteeringWheelControl.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/InputManager.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;

void SteeringWheelControl::OnPointerDown(engine::ui::PointerEventData&) { pressing_ = true; }

void SteeringWheelControl::OnPointerUp(engine::ui::PointerEventData&) { pressing_ = false; }

void SteeringWheelControl::OnDrag(engine::ui::PointerEventData& eventData) {
  const float turn = eventData.delta.x * 0.5f * InputManager::touchSensitivity();
  angle_ = Mathf::Clamp(angle_ + turn, -maximumSteeringAngle, maximumSteeringAngle);
}

// Without this reset, a wheel disabled mid-drag could come back turned and still held.
void SteeringWheelControl::OnDisable() {
  pressing_ = false;
  angle_ = 0.0f;
}

void SteeringWheelControl::Update() {
  // At the default 500 degrees per second, a full 270-degree turn unwinds in 0.54 s.
  if (!pressing_) angle_ = Mathf::MoveTowards(angle_, 0.0f, resetBackSpeed * engine::Time::deltaTime());
}

}  // namespace vehicle
