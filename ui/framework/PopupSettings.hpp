#pragma once
// The settings popup. Its setting widgets (volumes, vibration, graphics quality, driving controls)
// each keep their own setting; the popup itself only slows the game while it is open during play:
// time scale 0.25 while it shows, and on hiding a ramp back to 1 over 2.5 s of game time (a fixed-step
// value tween with the id "TimeScale_" + the object's name). Outside play any status change of its
// animator sets the time scale to 1 at once.
//
// Both the start and the end of a hide start a ramp, and neither stops the other; the last one
// started writes last in each step.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;

class PopupSettings : public engine::MonoBehaviour {
 public:
  static constexpr float kSlowTimeScale = 0.25f;
  static constexpr float kRampSeconds = 2.5f;

  engine::Ref<UIAnim> anim;  // its own object's animator when unset

  std::string rampId() const { return "TimeScale_" + name(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimStatusChanged(UIAnimStatus status);
};
