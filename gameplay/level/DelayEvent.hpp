#pragma once
// Raises `action` after a delay of real time, so slow motion and a paused game do not stretch it; a
// call still pending when the object goes is dropped.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class DelayEvent : public engine::MonoBehaviour {
 public:
  float delay = 0.0f;  // s of real time
  engine::EventSlot<> action;

  void DoAction() { DoActionDelay(delay); }
  // Above 0: `action` after that many real seconds; otherwise at once.
  void DoActionDelay(float delaySeconds);
};
