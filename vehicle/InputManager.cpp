/*
 * Holds the input state in one service per runtime, and the static calls forward to that instance.
 * The control scheme is read from the settings store on first use and kept in memory afterwards.
 * Touch buttons are held as raw pointers, so each must be removed before it is destroyed.
 */
#include "vehicle/InputManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "vehicle/TouchButton.hpp"

namespace vehicle {

InputManager& InputManager::Current() { return engine::Runtime::Current().Service<InputManager>(); }

const std::shared_ptr<CarInputs>& InputManager::inputs() { return Current().inputs_; }

void InputManager::Load() {
  if (loaded_) return;
  // Set before the value is checked, so an unknown stored scheme is logged once and not at every
  // query.
  loaded_ = true;
  const int stored = engine::PlayerPrefs::GetInt(kMobileControllerKey, 0);
  if (stored < 0 || stored > static_cast<int>(MobileController::Joystick)) {
    engine::Debug::LogWarning("Unknown mobile controller " + std::to_string(stored) + " in the settings; touch screen used");
    return;
  }
  scheme_ = static_cast<MobileController>(stored);
}

MobileController InputManager::mobileController() {
  InputManager& m = Current();
  m.Load();
  return m.scheme_;
}

void InputManager::SetMobileController(MobileController scheme) {
  InputManager& m = Current();
  m.loaded_ = true;
  m.scheme_ = scheme;
  engine::PlayerPrefs::SetInt(kMobileControllerKey, static_cast<int>(scheme));
  // Announced last, so a listener that asks for the scheme already gets the new one. Setting the
  // same scheme again is announced too.
  m.schemeChanged_.Invoke(scheme);
}

engine::Event<MobileController>& InputManager::onMobileControllerChanged() { return Current().schemeChanged_; }

float InputManager::touchSensitivity() { return Current().touchSensitivity_; }
void InputManager::set_touchSensitivity(float s) { Current().touchSensitivity_ = s; }
float InputManager::tiltSensitivity() { return Current().tiltSensitivity_; }
void InputManager::set_tiltSensitivity(float s) { Current().tiltSensitivity_ = s; }

void InputManager::ResetTouchInputs() {
  InputManager& m = Current();
  // Only the pedals, steering, handbrake and boost are zeroed below; camera orbit and scroll keep
  // their values.
  for (TouchButton* b : m.buttons_) b->Release();
  CarInputs& r = *m.inputs_;
  r.throttleInput = 0.0f;
  r.brakeInput = 0.0f;
  r.steerInput = 0.0f;
  r.handbrakeInput = 0.0f;
  r.boostInput = 0.0f;
}

void InputManager::SetCameraOrbitSource(OrbitSource source) { Current().orbit_ = std::move(source); }

void InputManager::ReadCameraOrbit(CarInputs& record) {
  InputManager& m = Current();
  if (!m.orbit_) return;
  float zoom = record.scroll.y;
  // The source gets the record's present values by reference, so whatever it leaves alone stays as
  // it was.
  m.orbit_(record.orbitX, record.orbitY, zoom);
  record.scroll.y = zoom;
}

void InputManager::AddButton(TouchButton* button) {
  InputManager& m = Current();
  // Adding a button twice keeps a single entry.
  if (std::find(m.buttons_.begin(), m.buttons_.end(), button) == m.buttons_.end()) m.buttons_.push_back(button);
}

void InputManager::RemoveButton(TouchButton* button) { std::erase(Current().buttons_, button); }

}  // namespace vehicle
