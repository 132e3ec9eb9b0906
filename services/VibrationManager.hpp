#pragma once
// Short haptic impacts for crashes, explosions, boosters, upgrades and rewards. Vibrate plays one
// only while the player has vibration on (settings key "VibrationManager", 1 on by default, 0 off)
// and at most one per 0.1 s of game time: an impact that comes sooner is dropped, not delayed, and a
// power outside 1..3 plays nothing but still takes its slot. The Trigger calls play a preset at once,
// whatever the switch and the spacing. The switch is read from the store the first time it is asked.
//
// The component is the settings switch; the state lives in the runtime.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Toggle.hpp"

class VibrationManager : public engine::MonoBehaviour {
 public:
  static constexpr float kVibrationDelay = 0.1f;  // s of game time between two accepted impacts

  static VibrationManager* instance();

  // 1 on, 0 off.
  static int IsOn();
  // Stores and saves a change; the same value again does nothing.
  static void SetIsOn(bool on);

  // 1 light, 2 medium, 3 heavy; 0 nothing.
  static void Vibrate(int power);

  static void TriggerLightImpact();
  static void TriggerMediumImpact();
  static void TriggerHeavyImpact();
  static void TriggerSuccess();
  static void TriggerSelection();
  static void TriggerWarning();
  static void TriggerFailure();
  // The success preset.
  static void TriggerVibrate();
  // The device's plain vibration.
  static void TriggerDefault();

  // Binds the instance's switch to OnToggleChanged and shows the stored state on it.
  static void CheckIsOn();
  // Stores the switch's new state; switching on plays the success preset as feedback.
  void OnToggleChanged(bool isOn);

  engine::Ref<engine::ui::Toggle> vibrationsToggle;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
