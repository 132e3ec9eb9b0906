/*
 * Ties one toggle and its sensitivity slider to a control scheme of the input package. Turning the
 * toggle on selects the scheme, and the package's change event comes back to refresh the slider.
 * Moving the slider stores the value through set_sliderValue and then hands it to the package
 * through UpdateSettings. Start does the wiring once; OnEnable and OnDisable then keep the
 * subscription matched to visibility.
 */
#include "ui/controls/UIChangeControllerButton.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/GameSettings.hpp"

namespace {

const char* SchemeName(vehicle::MobileController scheme) {
  switch (scheme) {
    case vehicle::MobileController::TouchScreen: return "TouchScreen";
    case vehicle::MobileController::Gyro: return "Gyro";
    case vehicle::MobileController::SteeringWheel: return "SteeringWheel";
    case vehicle::MobileController::Joystick: return "Joystick";
  }
  return "Unknown";
}

}  // namespace

// An object name that is some other setting's key is not written over: the value then lives for the
// run only. A stored value that is not a finite number reads as never stored.
float UIChangeControllerButton::sliderValue() {
  // The settings are read once and the result is cached; 0 is a valid sensitivity and counts as
  // already read.
  if (_sliderValue >= 0.0f) return _sliderValue;
  const engine::ui::Slider* s = slider.get();
  // The first call has to come before anything else moves the slider, since its value at this
  // moment is taken as the designed one. Start makes such a call before binding the handler.
  const float designed = s ? s->value() : defaultValue;
  float stored = designed;
  if (SettingsKeys::IsClearDesignerId(name())) stored = GameSettings::Get(SettingsKeys::SliderValue(name()), designed);
  // Negative numbers are refused as well, because below 0 means "not read yet" in _sliderValue.
  // NaN needs the finite test, as NaN < 0 is false.
  if (!std::isfinite(stored) || stored < 0.0f) {
    engine::Debug::LogWarning("Sensitivity of " + name() + " in the settings is unusable; the designed value is used");
    stored = designed;
  }
  _sliderValue = stored;
  return _sliderValue;
}

// The cached value changes first, so the new sensitivity holds for this run even when the name
// prevents storing it.
void UIChangeControllerButton::set_sliderValue(float value) {
  _sliderValue = value;
  if (!SettingsKeys::IsClearDesignerId(name())) {
    engine::Debug::LogError("The switch " + name() + " shares its name with a setting; its sensitivity is not stored");
    return;
  }
  GameSettings::Set(SettingsKeys::SliderValue(name()), value);
  GameSettings::Save();
}

void UIChangeControllerButton::Start() {
  if (!toggle) toggle = GetComponent<engine::ui::Toggle>();
  if (engine::ui::Toggle* t = toggle.get()) t->onValueChanged.Bind(this, &UIChangeControllerButton::SwitchController);
  if (engine::ui::Slider* s = slider.get()) {
    // Set before the handler is bound, so showing the value does not write it back to the
    // settings. That is also why UpdateSettings is called by hand below.
    s->set_value(sliderValue());
    s->onValueChanged.Bind(
        [this](float value) {
          set_sliderValue(value);
          UpdateSettings(value);
        },
        this);
    UpdateSettings(sliderValue());
  }
  started_ = true;
  SyncToggle();
  OnChanged();
  vehicle::InputManager::onMobileControllerChanged().Add(this, &UIChangeControllerButton::OnSchemeChanged);
}

void UIChangeControllerButton::OnEnable() {
  // The first enable comes before Start, when the toggle may not be found yet; Start does this
  // work itself that time.
  if (!started_) return;
  SyncToggle();
  // Removing before adding keeps a single subscription, since Start has added one already.
  vehicle::InputManager::onMobileControllerChanged().Remove(this, &UIChangeControllerButton::OnSchemeChanged);
  vehicle::InputManager::onMobileControllerChanged().Add(this, &UIChangeControllerButton::OnSchemeChanged);
  OnChanged();
}

void UIChangeControllerButton::OnDisable() {
  vehicle::InputManager::onMobileControllerChanged().Remove(this, &UIChangeControllerButton::OnSchemeChanged);
}

void UIChangeControllerButton::SyncToggle() {
  if (engine::ui::Toggle* t = toggle.get()) t->set_isOn(controller == vehicle::InputManager::mobileController());
}

void UIChangeControllerButton::OnSchemeChanged(vehicle::MobileController /*scheme*/) { OnChanged(); }

// Turning the switch off selects nothing; it only lets OnChanged hide the slider.
void UIChangeControllerButton::SwitchController(bool isOn) {
  if (isOn) vehicle::InputManager::SetMobileController(controller);
  OnChanged();
}

void UIChangeControllerButton::OnChanged() {
  engine::ui::Slider* s = slider.get();
  if (!s) return;
  // Set without notifying, because a notification would store the value again on every refresh.
  s->SetValueWithoutNotify(sliderValue());
  const engine::ui::Toggle* t = toggle.get();
  s->gameObject()->SetActive(t && t->isOn());
}

// The touch screen and the steering wheel write the same package sensitivity, the tilt has its
// own, and the joystick has none, so its value is only stored and logged.
void UIChangeControllerButton::UpdateSettings(float value) {
  switch (controller) {
    case vehicle::MobileController::TouchScreen:
    case vehicle::MobileController::SteeringWheel: vehicle::InputManager::set_touchSensitivity(value); break;
    case vehicle::MobileController::Gyro: vehicle::InputManager::set_tiltSensitivity(value); break;
    case vehicle::MobileController::Joystick: break;
  }
  engine::Debug::Log(std::string(SchemeName(controller)) + " Sensitivity: " + engine::text::ToString(value));
}
