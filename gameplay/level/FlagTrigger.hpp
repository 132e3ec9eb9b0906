#pragma once
// Moves its object to the player (the car, or the player slot without one) and raises `OnTrigger`,
// so that an effect or a follow-up object starts where the player is.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class FlagTrigger : public engine::MonoBehaviour {
 public:
  float delay = 0.5f;  // s; designer setting, nothing reads it
  engine::EventSlot<> OnTrigger;

  void SetPosition();
};
