#pragma once
// The package's input side in one runtime, reached through static calls: the shared controls record
// that the touch controls fill and the player's car drives from, the mobile control scheme (kept in
// the settings store under "mobilecontroller"), the sensitivities of the touch buttons and of tilt
// steering, and where the camera orbit input comes from.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "vehicle/CarInputs.hpp"

namespace vehicle {

class TouchButton;

enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

class InputManager : public engine::RuntimeService {
 public:
  static constexpr const char* kMobileControllerKey = "mobilecontroller";
  // Fills the camera orbit (x, y) and zoom inputs.
  using OrbitSource = std::function<void(float& x, float& y, float& zoom)>;

  static InputManager& Current();

  // The shared record; the same object for the whole runtime.
  static const std::shared_ptr<CarInputs>& inputs();

  // The stored scheme (TouchScreen when none or an unknown one is stored).
  static MobileController mobileController();
  // Stores the scheme and announces it.
  static void SetMobileController(MobileController scheme);
  static engine::Event<MobileController>& onMobileControllerChanged();

  static float touchSensitivity();
  static void set_touchSensitivity(float sensitivity);
  static float tiltSensitivity();
  static void set_tiltSensitivity(float sensitivity);

  // Lets go of every touch button and clears the pedals, steering and boost of the shared record.
  static void ResetTouchInputs();

  static void SetCameraOrbitSource(OrbitSource source);
  // Copies the orbit source's values into `record` (nothing without a source).
  static void ReadCameraOrbit(CarInputs& record);

  // Package-internal: touch buttons register while enabled.
  static void AddButton(TouchButton* button);
  static void RemoveButton(TouchButton* button);

 private:
  void Load();

  std::shared_ptr<CarInputs> inputs_ = std::make_shared<CarInputs>();
  bool loaded_ = false;
  MobileController scheme_ = MobileController::TouchScreen;
  engine::Event<MobileController> schemeChanged_;
  float touchSensitivity_ = 1.0f;
  float tiltSensitivity_ = 1.0f;
  std::vector<TouchButton*> buttons_;
  OrbitSource orbit_;
};

}  // namespace vehicle
