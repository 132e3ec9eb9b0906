#pragma once
// A switch that selects one control scheme, with that scheme's sensitivity slider (shown only while
// the switch is on). The sensitivity is kept in the settings store under the switch object's name;
// until first stored it is the slider's designed value. The package owns the current scheme.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "vehicle/InputManager.hpp"

namespace engine::ui {
class Slider;
class Toggle;
}  // namespace engine::ui

class UIChangeControllerButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Toggle> toggle;  // its own, taken on the first frame
  float defaultValue = 0.0f;
  float _sliderValue = -1.0f;  // below 0: not read yet
  engine::Ref<engine::ui::Slider> slider;
  vehicle::MobileController controller = vehicle::MobileController::TouchScreen;

  float sliderValue();
  void set_sliderValue(float value);

  void SwitchController(bool isOn);
  void OnChanged();
  void UpdateSettings(float value);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnSchemeChanged(vehicle::MobileController scheme);
  void SyncToggle();
  bool started_ = false;
};
