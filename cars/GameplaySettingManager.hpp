#pragma once
// The player's driving options in the settings store, and the driving behaviour of the vehicle
// package applied once the saved data is loaded. The settings sliders read and write the options
// through the static operations; the player's car slot applies them to every car it builds, so a
// new value reaches a car only at the slot's next build.
//
// The manager is a play-scene component: it applies the stored behaviour when it starts (unless a
// loaded event came first) and again at every later loaded event of the data hub, raising OnLoaded
// each time. A stored behaviour index is reduced modulo the package's behaviour count into
// 0..count-1, whatever its sign: the store is user-writable.
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "framework/SettingsKeys.hpp"

class GameplaySettingManager : public engine::MonoBehaviour {
 public:
  static constexpr const auto& KEY_UILINEARVERLOCITY = SettingsKeys::LINEAR_SENSITIVITY;
  static constexpr const auto& KEY_UIANGULARVERLOCITY = SettingsKeys::ANGULAR_SENSITIVITY;
  static constexpr const auto& KEY_DRIVEHELPER = SettingsKeys::DRIVE_HELPER;
  static constexpr const auto& KEY_DRIVEMODE = SettingsKeys::DRIVE_MODE;
  // The stored behaviour read while no configuration is loaded.
  static constexpr int kDriveModeWithoutConfig = 1000;

  // The stored value or its default. The setters store without writing the store to disk.
  static float GetUILinearVerlocity();
  static void SetUILinearVerlocity(float value);
  static float GetUIAngularVerlocity();
  static void SetUIAngularVerlocity(float value);
  static float GetDrivelper();
  static void SetDrivelper(float value);

  // The stored behaviour index (absent: the configuration's behaviorTypeIndex) within the
  // package's behaviours; the value itself when the package lists none.
  static int GetDriveMode();
  // Stores `value` within the behaviours, selects that behaviour in the package and returns it.
  static int SetDriveMode(int value);

  static void SetSteerLimit(int /*type*/) {}
  static int GetSteerLimit() { return 0; }

  // Raised after the stored behaviour has been applied to the package.
  static engine::Event<>& OnLoaded();
  // Declared for the dashboard; never raised.
  static engine::Event<int>& OnSteerLimitChange();

  bool isInit = false;  // the behaviour has been applied since the manager was created

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyDriveMode();
};
