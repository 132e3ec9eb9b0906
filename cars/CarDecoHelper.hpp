#pragma once
// A designer switch on a car's object: one event for on, one for off.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class CarDecoHelper : public engine::MonoBehaviour {
 public:
  engine::EventSlot<> TriggerOn;
  engine::EventSlot<> TriggerOff;

  void Switch(bool b);
};
