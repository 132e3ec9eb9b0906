#pragma once
// The hidden developer mode. A fixed number of taps on the version label (VersionInfo) switches it
// on, with the notice "Debug mode is ON"; the next tap switches it off again. The mode is stored in
// the settings store under "DebugModeIsOn" and announced through OnChanged once per change, and once
// with the stored state when the service starts. While it is on, analytics events are not sent and
// the developer panel (the first child of the service's object) offers slow motion, an autoplay
// switch, a hide switch for the panel and two shortcuts: 99 nitro and a repaired car.
//
// The service is one component kept across scene loads (a second one destroys its own object). The
// tap count lives in the instance and is not stored; the autoplay and slow-motion switches count only
// while the mode is on (the slow-motion switch cannot be turned on while it is off), and switching the
// mode off turns both off (slow motion gives the time scale back), so a player never keeps an
// undriven car or a slowed game after leaving the mode.
//
// The two shortcuts change what the save keeps (the profile's nitro stock, the car's damage), so
// they act only in development builds; in a release build they log a warning and do nothing, and the
// mode leaves nothing in the saves beyond its own setting.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"

class DebugMode : public engine::MonoBehaviour {
 public:
  using OnDelegateChanged = engine::Event<bool>;

  static constexpr int kTapsToOpen = 7;
  static constexpr float kNoticeSeconds = 3.0f;
  static constexpr int kNitroShortcut = 99;

  // Raised with the new state on every change, and with the stored state at the service's start.
  static OnDelegateChanged& OnChanged();

  static DebugMode* instance();

  // Read from the settings store the first time, then kept; true only for a stored 1.
  static bool IsOn();
  // Stores, saves, logs and raises OnChanged when the state changes. Switching off also resets the
  // tap count and turns the autoplay and slow-motion switches off.
  static void SetIsOn(bool on);

  // The tap counter; 0 and a no-op without an instance. Reaching kTapsToOpen switches the mode on
  // with the notice; going past it resets the count and switches the mode off.
  static int Count();
  static void SetCount(int value);

  static bool IsAutoPlay();
  static bool IsSlowMotion();

  // Development builds allow the shortcuts; the default follows the build type.
  static bool DeveloperBuild();
  static void SetDeveloperBuild(bool on);

  // Time scale of the slow-motion switch.
  float slowMotion = 0.5f;
  // The panel's widgets, designer-set; each one missing is skipped.
  engine::Ref<engine::ui::Toggle> slowMotionToggle;
  engine::Ref<engine::ui::Toggle> autoPlayToggle;
  engine::Ref<engine::ui::Toggle> showHideToggle;
  engine::Ref<engine::ui::Button> Nitro99;
  engine::Ref<engine::ui::Button> RepairCar;

  // The hide switch's work: the panel's image shows at opacity 0.1 for `active` and 0 otherwise, and
  // every other child of the panel follows `active`; the child named `buttonName` stays.
  void ShowHideButtons(const std::string& buttonName, bool active);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSlowMotion(bool on);
  void OnShowHide(bool on);
  void OnNitro99();
  void OnRepairCar();
  // Turns the autoplay and slow-motion switches off (slow motion gives the time scale back).
  void ResetSwitches();

  int count_ = 0;
  engine::TimeScaleRequest slowRequest_;  // held while the slow-motion switch is on
};
