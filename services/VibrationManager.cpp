/*
 * Plays haptic pulses by two routes: Vibrate checks the player's setting and a minimum gap before
 * choosing a strength, while the Trigger functions play at once without either check. The setting
 * is cached in per-runtime state and shared by Vibrate and the toggle.
 */
#include "services/VibrationManager.hpp"

#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/Haptics.hpp"

namespace {

struct State {
  int isOn = -1;  // -1 until read, then 1 or 0
  float lastTime = 0.0f;  // game time of the last accepted impact
  engine::Ref<VibrationManager> instance;
};

State& state() { return engine::PerRuntime<State>::Get(); }

void Play(sdk::HapticType type) { sdk::Haptics::Play(type); }

}  // namespace

VibrationManager* VibrationManager::instance() { return state().instance.get(); }

int VibrationManager::IsOn() {
  State& s = state();
  // A negative value from the store leaves the cache unread, so the next call asks again; Vibrate
  // treats it as off.
  if (s.isOn < 0) s.isOn = GameSettings::Get(SettingsKeys::VIBRATION);
  return s.isOn;
}

void VibrationManager::SetIsOn(bool on) {
  const int value = on ? 1 : 0;
  // Goes through IsOn so that the stored value is loaded before the comparison; the bare field
  // could still be -1 and force a needless save.
  if (IsOn() == value) return;
  state().isOn = value;
  GameSettings::Set(SettingsKeys::VIBRATION, value);
  GameSettings::Save();
}

void VibrationManager::Vibrate(int power) {
  if (power == 0 || IsOn() < 1) return;
  State& s = state();
  const float now = engine::Time::time();
  // A refused impact leaves lastTime alone, so steady calls still get a pulse through once the
  // delay has passed.
  if (now - s.lastTime <= kVibrationDelay) return;
  s.lastTime = now;
  switch (power) {
    case 1: TriggerLightImpact(); break;
    case 2: TriggerMediumImpact(); break;
    case 3: TriggerHeavyImpact(); break;
    default: break;
  }
}

void VibrationManager::TriggerLightImpact() { Play(sdk::HapticType::LightImpact); }
void VibrationManager::TriggerMediumImpact() { Play(sdk::HapticType::MediumImpact); }
void VibrationManager::TriggerHeavyImpact() { Play(sdk::HapticType::HeavyImpact); }
void VibrationManager::TriggerSuccess() { Play(sdk::HapticType::Success); }
void VibrationManager::TriggerSelection() { Play(sdk::HapticType::Selection); }
void VibrationManager::TriggerWarning() { Play(sdk::HapticType::Warning); }
void VibrationManager::TriggerFailure() { Play(sdk::HapticType::Failure); }
void VibrationManager::TriggerVibrate() { TriggerSuccess(); }
void VibrationManager::TriggerDefault() { Play(sdk::HapticType::DeviceVibrate); }

void VibrationManager::CheckIsOn() {
  VibrationManager* self = instance();
  if (!self || !self->vibrationsToggle) return;
  self->vibrationsToggle->onValueChanged.Bind(self, &VibrationManager::OnToggleChanged);
  // Showing the stored state is no change of the player's: no store, no feedback pulse.
  self->vibrationsToggle->SetIsOnWithoutNotify(IsOn() == 1);
}

void VibrationManager::OnToggleChanged(bool isOn) {
  SetIsOn(isOn);
  // Skips Vibrate's delay, so switching on is confirmed even right after another pulse.
  if (isOn) TriggerSuccess();
}

void VibrationManager::Awake() { state().instance = this; }

// Starts the delay now: an impact within kVibrationDelay of the start is dropped.
void VibrationManager::Start() { state().lastTime = engine::Time::time(); }

void VibrationManager::OnDestroy() {
  // Leaves a newer instance registered.
  if (state().instance == this) state().instance.reset();
}
