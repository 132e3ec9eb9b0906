#pragma once
// The slowdown of a popup that is open during play, for the popup that owns it to feed with its
// animator's status changes. While the app-wide state is Play: the start of the show (and its end)
// slows the game to 0.25; the start of the hide ramps it back to 1 over 2.5 s of game time (a
// fixed-step value tween with the popup's ramp id), and the end of the hide lets that ramp run on.
// In any other state, and when play ends while the popup is slowed, the slowdown lets go at once.
//
// The popup holds one slow-motion request of the time-scale owner, which the ramp moves and releases
// at its end, so an ad's pause or another slow motion is never undone by the popup.
#include <string>

#include "engine/core/TimeScaleOwner.hpp"
#include "framework/GameState.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class PopupSlowdown {
 public:
  static constexpr float kSlowTimeScale = 0.25f;
  static constexpr float kRampSeconds = 2.5f;

  // "TimeScale_" + the popup object's name.
  static std::string RampId(const std::string& popupName) { return "TimeScale_" + popupName; }

  void OnAnimStatusChanged(UIAnimStatus status, const std::string& popupName);
  void OnGameStateChanged(GameState current, const std::string& popupName);
  // Kills the ramp and lets go of the request: call it when the popup is destroyed.
  void Stop(const std::string& popupName);

 private:
  void StartRamp(const std::string& popupName);

  engine::TimeScaleRequest slow_;
};
