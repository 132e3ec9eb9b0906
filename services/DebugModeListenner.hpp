#pragma once
// Turns the developer mode's changes into designer event slots (to show the developer panel, say):
// debugIsOn fires when the mode goes on, debugIsOff when it goes off, including the announcement of
// the stored state when the mode service starts. Subscribed from creation to destruction.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class DebugModeListenner : public engine::MonoBehaviour {
 public:
  engine::EventSlot<> debugIsOn;
  engine::EventSlot<> debugIsOff;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnChanged(bool isOn);
};
