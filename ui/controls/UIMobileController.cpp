/*
 * Connects an on-screen control panel to the touch driver and reports its steering. Init fills the
 * driver's pedal slots, starts following the car's control word, lets the subclass add its
 * steering widgets through Attach and then shows the panel. Disable ends the following and hides
 * it. SteerInput reads the panel's own widgets where it has them, and the package's steering
 * otherwise.
 */
#include "ui/controls/UIMobileController.hpp"

#include <cmath>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"
#include "gameplay/GameplayController.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobileButtons.hpp"
#include "vehicle/SteeringWheelControl.hpp"
#include "vehicle/TouchButton.hpp"

// A null driver is allowed: no slots are filled, but the panel still follows the control word and
// appears.
void UIMobileController::Init(vehicle::MobileButtons* mobileButtons) {
  if (mobileButtons) {
    mobileButtons->gasButton = gasButton;
    mobileButtons->brakeButton = brakeButton;
    mobileButtons->handbrakeButton = handBrake;
  }
  // With no car yet the word is taken as 0; the listener brings later values.
  const PlayerControllerBase* car = GameplayController::PlayerController();
  const int flags = car ? car->controlSetting() : 0;
  Player::RegisterValueUpdateListener(
      PlayerStatisticsId::CONTROLID, this, [this](float value) { ControlSettingChanged(value); }, this);
  ControlSettingChanged(flags);
  if (mobileButtons) Attach(*mobileButtons);
  gameObject()->SetActive(true);
}

void UIMobileController::Disable() {
  Player::RemoveValueUpdateListener(PlayerStatisticsId::CONTROLID, this);
  gameObject()->SetActive(false);
}

// A panel can be destroyed without Disable, and the listener's callback holds this, so it has to
// be removed here too.
void UIMobileController::OnDestroy() { Player::RemoveValueUpdateListener(PlayerStatisticsId::CONTROLID, this); }

// The listener delivers the word as a float; 5.0 becomes 5, and numbers beyond int are held at its
// limits before the virtual overload gets them.
void UIMobileController::ControlSettingChanged(float value) {
  ControlSettingChanged(engine::Mathf::SaturateToInt(std::trunc(value)));
}

void UIMobileController::ControlSettingChanged(int /*value*/) {}

float UIMobileController::SteerInput() const { return vehicle::InputManager::inputs()->steerInput; }

void UITouchSceenController::Attach(vehicle::MobileButtons& mobileButtons) {
  mobileButtons.leftButton = leftButton;
  mobileButtons.rightButton = rightButton;
}

void UISteeringWheelController::Attach(vehicle::MobileButtons& mobileButtons) {
  mobileButtons.steeringWheel = steeringWheel;
}

// Right minus left, so both fully pressed cancel to 0, and right 1 with left 0.25 gives 0.75. A
// missing button counts as 0.
float UITouchSceenController::SteerInput() const {
  const vehicle::TouchButton* left = leftButton.get();
  const vehicle::TouchButton* right = rightButton.get();
  return (right ? right->input() : 0.0f) - (left ? left->input() : 0.0f);
}

// A panel without a wheel steers straight ahead with 0 instead of falling back to the package's
// steering.
float UISteeringWheelController::SteerInput() const {
  const vehicle::SteeringWheelControl* wheel = steeringWheel.get();
  return wheel ? wheel->input() : 0.0f;
}
