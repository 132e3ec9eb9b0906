/*
 * Ramps an input between 0 and 1 from a flag the pointer events set, and keeps the button
 * registered with InputManager while enabled.
 */
#include "vehicle/TouchButton.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/InputManager.hpp"

namespace vehicle {

void TouchButton::Release() {
  pressing_ = false;
  input_ = 0.0f;
}

void TouchButton::OnPointerDown(engine::ui::PointerEventData&) { pressing_ = true; }

void TouchButton::OnPointerUp(engine::ui::PointerEventData&) { pressing_ = false; }

void TouchButton::OnEnable() { InputManager::AddButton(this); }

void TouchButton::OnDisable() {
  InputManager::RemoveButton(this);
  Release();
}

void TouchButton::Update() {
  const float dt = engine::Time::deltaTime();
  // The 0.01 floor keeps the input moving at sensitivity 0; at 1, it rises fully in 0.1 s and
  // falls in 0.05 s.
  const float rate = kRiseRate * engine::Mathf::Max(InputManager::touchSensitivity(), 0.01f);
  input_ = pressing_ ? engine::Mathf::MoveTowards(input_, 1.0f, rate * dt)
                     : engine::Mathf::MoveTowards(input_, 0.0f, 2.0f * rate * dt);
}

}  // namespace vehicle
