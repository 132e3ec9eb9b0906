#include "vehicle/MobileButtons.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;

namespace {

// Tilt steering: full lock at half a g of sideways tilt, at sensitivity 1.
constexpr float kTiltGain = 2.0f;

float Pressed(const engine::Ref<TouchButton>& button) {
  const TouchButton* b = button.get();
  return b && b->isActiveAndEnabled() ? b->input() : 0.0f;
}

}  // namespace

void MobileButtons::OnEnable() {
  InputManager::onMobileControllerChanged().Add(this, &MobileButtons::ApplyScheme);
  ApplyScheme(InputManager::mobileController());
}

void MobileButtons::OnDisable() { InputManager::onMobileControllerChanged().Remove(this, &MobileButtons::ApplyScheme); }

void MobileButtons::Panel(size_t index, bool start) {
  if (index >= panels.size()) return;
  MobilePanel* panel = panels[index].get();
  if (!panel) return;
  if (start)
    panel->Init(this);
  else
    panel->Disable();
}

void MobileButtons::ApplyScheme(MobileController scheme) {
  switch (scheme) {
    case MobileController::TouchScreen:
      Panel(0, true);
      Panel(1, false);
      Panel(2, false);
      break;
    case MobileController::Gyro:
      Panel(0, false);
      Panel(1, false);
      Panel(2, true);
      break;
    case MobileController::SteeringWheel:
      Panel(0, false);
      Panel(1, true);
      Panel(2, false);
      break;
    case MobileController::Joystick:
      break;
  }
}

void MobileButtons::Update() {
  CarInputs& record = *InputManager::inputs();
  const float gas = Pressed(gasButton);
  const float brake = Pressed(brakeButton);
  const CarController* car = VehiclePackage::activePlayerVehicle();
  const bool reverse = car && car->direction() == -1;
  record.throttleInput = reverse ? brake : gas;
  record.brakeInput = reverse ? gas : brake;
  record.handbrakeInput = Pressed(handbrakeButton);

  float steer = 0.0f;
  switch (InputManager::mobileController()) {
    case MobileController::TouchScreen:
      steer = Pressed(rightButton) - Pressed(leftButton);
      break;
    case MobileController::Gyro:
      steer = engine::Input::acceleration().x * kTiltGain * InputManager::tiltSensitivity();
      break;
    case MobileController::SteeringWheel:
      if (const SteeringWheelControl* wheel = steeringWheel.get()) steer = wheel->input();
      break;
    case MobileController::Joystick:
      steer = engine::Input::GetAxis("Horizontal");
      break;
  }
  record.steerInput = Mathf::Clamp(steer, -1.0f, 1.0f);
  InputManager::ReadCameraOrbit(record);
}

}  // namespace vehicle
