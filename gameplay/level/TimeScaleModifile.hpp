#pragma once
// Slow motion for the player's car: the gameplay controller's slow motion from `minTimeScale` back
// to 1 along `timeCurve` over `duration` seconds, then `OnDone`. Ignored for other cars, and while
// another slow motion runs (its `OnDone` is then never raised).
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/render/AnimationCurve.hpp"

class PlayerControllerBase;

class TimeScaleModifile : public engine::MonoBehaviour {
 public:
  engine::AnimationCurve timeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float minTimeScale = 0.15f;
  float duration = 1.0f;  // s
  engine::EventSlot<> OnDone;

  void SlowMotion(PlayerControllerBase* car);
};
