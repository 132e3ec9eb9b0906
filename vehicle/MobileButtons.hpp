#pragma once
// The touch driver: every frame it turns the widgets in its slots (and the device's tilt in the tilt
// scheme) into the pedals and steering of the input manager's shared record, and copies the camera
// orbit input. In reverse the pedals swap, so the brake pedal backs the car up and the gas pedal
// stops it (see CarInputs).
//
// Panels by scheme, called when the component is enabled and at every scheme change (panels 0, 1, 2
// are the touch-screen, steering-wheel and tilt panels):
//   TouchScreen    Init 0, Disable 1, Disable 2
//   Gyro           Disable 0, Disable 1, Init 2
//   SteeringWheel  Disable 0, Init 1, Disable 2
//   Joystick       nothing
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobilePanel.hpp"
#include "vehicle/SteeringWheelControl.hpp"
#include "vehicle/TouchButton.hpp"

namespace vehicle {

class MobileButtons : public engine::MonoBehaviour {
 public:
  engine::Ref<TouchButton> gasButton;
  engine::Ref<TouchButton> brakeButton;
  engine::Ref<TouchButton> handbrakeButton;
  engine::Ref<TouchButton> leftButton;
  engine::Ref<TouchButton> rightButton;
  engine::Ref<SteeringWheelControl> steeringWheel;
  std::vector<engine::Ref<MobilePanel>> panels;

  static constexpr size_t kPanelCount = 3;
  // The panel index of a scheme; none for Joystick.
  static std::optional<size_t> PanelOf(MobileController scheme);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyScheme(MobileController scheme);
  void Panel(size_t index, bool start);
};

}  // namespace vehicle
