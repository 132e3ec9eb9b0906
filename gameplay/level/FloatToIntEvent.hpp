#pragma once
// Passes a float on as an int, truncated toward zero.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class FloatToIntEvent : public engine::MonoBehaviour {
 public:
  engine::EventSlot<int> IntEvent;

  // A value that is not a number or out of the int range raises nothing.
  void Convert(float value);
};
