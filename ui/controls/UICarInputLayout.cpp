/*
 * Turns the state of a panel's pedals and steering into direction and brake events. Update polls
 * the widgets, compares them with what was last reported and calls a slot only on a difference.
 * OnDisable reports the release and clears that memory, so a control still held when the layout
 * returns is reported afresh.
 */
#include "ui/controls/UICarInputLayout.hpp"

#include "engine/math/Mathf.hpp"
#include "ui/controls/UIMobileController.hpp"
#include "vehicle/TouchButton.hpp"

namespace {

// A missing, disabled or hidden button counts as not pressed, whatever it last held.
bool Held(const engine::Ref<vehicle::TouchButton>& button) {
  const vehicle::TouchButton* b = button.get();
  return b && b->isActiveAndEnabled() && b->pressing();
}

float Input(const engine::Ref<vehicle::TouchButton>& button) {
  const vehicle::TouchButton* b = button.get();
  return b && b->isActiveAndEnabled() ? b->input() : 0.0f;
}

}  // namespace

void UICarInputLayout::Awake() {
  if (!panel) panel = GetComponent<UIMobileController>();
}

bool UICarInputLayout::isAcceleration() const {
  const UIMobileController* p = panel.get();
  return autoAcceleration_ || (p && Held(p->gasButton));
}

// A hidden layout lets go: the next layout starts from rest.
void UICarInputLayout::OnDisable() {
  if (braking_ && brake_) brake_->Invoke(false);
  braking_ = false;
  if (lastDirection_ != engine::Vector2{} && direction_) direction_->Invoke({});
  lastDirection_ = {};
}

void UICarInputLayout::Update() {
  const UIMobileController* p = panel.get();
  if (!p) return;
  // Gas at 1 with the brake at 0.5 gives 0.5; with automatic acceleration a full brake gives 1 - 1
  // = 0.
  const float pedals = (autoAcceleration_ ? 1.0f : Input(p->gasButton)) - Input(p->brakeButton);
  const engine::Vector2 direction{engine::Mathf::Clamp(p->SteerInput(), -1.0f, 1.0f),
                                  engine::Mathf::Clamp(pedals, -1.0f, 1.0f)};
  if (direction != lastDirection_) {
    lastDirection_ = direction;
    if (direction_) direction_->Invoke(direction);
  }
  const bool braking = Held(p->brakeButton);
  if (braking != braking_) {
    braking_ = braking;
    if (brake_) brake_->Invoke(braking);
  }
}
