#pragma once
// The settings popup. Its setting widgets (volumes, vibration, graphics quality, driving controls)
// each keep their own setting; the popup itself only slows the game while it is open during play
// (PopupSlowdown: 0.25 while it shows, a ramp back to 1 over 2.5 s of game time from the start of the
// hide, full speed at once outside play).
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameStateData.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;

class PopupSettings : public engine::MonoBehaviour {
 public:
  static constexpr float kSlowTimeScale = PopupSlowdown::kSlowTimeScale;
  static constexpr float kRampSeconds = PopupSlowdown::kRampSeconds;

  engine::Ref<UIAnim> anim;  // its own object's animator when unset

  std::string rampId() const { return PopupSlowdown::RampId(name()); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimStatusChanged(UIAnimStatus status);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  PopupSlowdown slowdown_;
};
