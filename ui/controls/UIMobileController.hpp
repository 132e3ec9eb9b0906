#pragma once
// The control panels of the on-screen driving controls. The package starts the panel of the current
// scheme with its touch driver (the panel puts its widgets into the driver's slots and shows itself)
// and stops the others (they hide; their widgets stay in the slots until another panel replaces
// them). A started panel follows the player car's control word through the player slot, so it keeps
// following it across car swaps.
#include <string>
#include <vector>

#include "cars/CarControlSetting.hpp"
#include "engine/core/Ref.hpp"
#include "vehicle/MobilePanel.hpp"

namespace engine {
class GameObject;
}
namespace vehicle {
class MobileButtons;
class SteeringWheelControl;
class TouchButton;
}  // namespace vehicle

class UIMobileController : public vehicle::MobilePanel {
 public:
  // The objects that belong to one control of the car.
  struct UIControllObject {
    std::string name;
    CarControlSetting id{};
    std::vector<engine::Ref<engine::GameObject>> objects;
  };

  engine::Ref<vehicle::TouchButton> gasButton;
  engine::Ref<vehicle::TouchButton> brakeButton;
  engine::Ref<vehicle::TouchButton> handBrake;
  std::vector<UIControllObject> controllObjects;

  void Init(vehicle::MobileButtons* mobileButtons) override;
  void Disable() override;
  void ControlSettingChanged(float value);
  // The player car's control word; no panel shows anything by it.
  virtual void ControlSettingChanged(int value);
  // The steering this panel's widgets give, -1 (left) .. 1; by default the package's own steering
  // (the tilt).
  virtual float SteerInput() const;

  void OnDestroy() override;

 protected:
  // The panel's own widgets into the driver's slots.
  virtual void Attach(vehicle::MobileButtons& /*mobileButtons*/) {}
};

// Pedals and left and right steering buttons.
class UITouchSceenController : public UIMobileController {
 public:
  engine::Ref<vehicle::TouchButton> leftButton;
  engine::Ref<vehicle::TouchButton> rightButton;

  float SteerInput() const override;

 protected:
  void Attach(vehicle::MobileButtons& mobileButtons) override;
};

// Pedals and an on-screen wheel.
class UISteeringWheelController : public UIMobileController {
 public:
  engine::Ref<vehicle::SteeringWheelControl> steeringWheel;

  float SteerInput() const override;

 protected:
  void Attach(vehicle::MobileButtons& mobileButtons) override;
};

// Pedals only: the package steers by the device's tilt.
class UIGyroController : public UIMobileController {};

// Pedals only, a touch-screen variant.
class UITouchSceenAutoGasController : public UIMobileController {};
