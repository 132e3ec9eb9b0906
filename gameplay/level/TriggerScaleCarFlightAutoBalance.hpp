#pragma once
// A volume where the player's car rights itself harder in the air: a collider tagged "Player" whose
// body carries the flight auto-balance gets its stabilisation scale raised to `scale` on entry, and
// back to 1 on exit.
#include "engine/core/MonoBehaviour.hpp"

class TriggerScaleCarFlightAutoBalance : public engine::MonoBehaviour {
 public:
  float scale = 8.0f;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
