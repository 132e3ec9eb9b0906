/*
 * Turns the on-screen controls into the shared controls record every frame and shows the panel of
 * the chosen control scheme. Panels change only on enabling or when the scheme event fires, while
 * Update asks for the scheme each frame to pick the steering source. Pedals are read from the
 * buttons under every scheme.
 */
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

// A missing or disabled button counts as not pressed.
float Pressed(const engine::Ref<TouchButton>& button) {
  const TouchButton* b = button.get();
  return b && b->isActiveAndEnabled() ? b->input() : 0.0f;
}

}  // namespace

void MobileButtons::OnEnable() {
  InputManager::onMobileControllerChanged().Add(this, &MobileButtons::ApplyScheme);
  // The event reports only later changes, so the current scheme is applied by hand.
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

// Panel order differs from the enum's values (Gyro is 1 but its panel is 2), so a cast would not
// do. Joystick has no panel, and ApplyScheme then leaves the panels as they are.
std::optional<size_t> MobileButtons::PanelOf(MobileController scheme) {
  switch (scheme) {
    case MobileController::TouchScreen: return 0;
    case MobileController::SteeringWheel: return 1;
    case MobileController::Gyro: return 2;
    case MobileController::Joystick: break;
  }
  return std::nullopt;
}

// The panels are called in list order, the scheme's own started and the others stopped.
void MobileButtons::ApplyScheme(MobileController scheme) {
  const std::optional<size_t> current = PanelOf(scheme);
  if (!current) return;
  for (size_t i = 0; i < kPanelCount; ++i) Panel(i, i == *current);
}

void MobileButtons::Update() {
  CarInputs& record = *InputManager::inputs();
  const float gas = Pressed(gasButton);
  const float brake = Pressed(brakeButton);
  const CarController* car = VehiclePackage::activePlayerVehicle();
  const bool reverse = car && car->direction() == -1;
  // In reverse the pedals swap: the brake button drives the car backwards and the gas button slows
  // it. Without a player car they count as forward.
  record.throttleInput = reverse ? brake : gas;
  record.brakeInput = reverse ? gas : brake;
  record.handbrakeInput = Pressed(handbrakeButton);

  float steer = 0.0f;
  switch (InputManager::mobileController()) {
    case MobileController::TouchScreen:
      // Holding both buttons fully cancels out to 0.
      steer = Pressed(rightButton) - Pressed(leftButton);
      break;
    case MobileController::Gyro:
      // A sideways tilt of 0.25 g at sensitivity 1 gives 0.5, half lock.
      steer = engine::Input::acceleration().x * kTiltGain * InputManager::tiltSensitivity();
      break;
    case MobileController::SteeringWheel:
      if (const SteeringWheelControl* wheel = steeringWheel.get()) steer = wheel->input();
      break;
    case MobileController::Joystick:
      steer = engine::Input::GetAxis("Horizontal");
      break;
  }
  // Needed above all for tilt, where 0.8 g would give 1.6.
  record.steerInput = Mathf::Clamp(steer, -1.0f, 1.0f);
  InputManager::ReadCameraOrbit(record);
}

}  // namespace vehicle
