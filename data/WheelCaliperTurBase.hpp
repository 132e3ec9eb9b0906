#pragma once
// The side of a wheel model's brake caliper that the wheel listener sees: after it builds a wheel
// model it asks the model to keep its caliper still (the component behind it lives with the cars).
#include "engine/core/MonoBehaviour.hpp"

class WheelCaliperTurBase : public engine::MonoBehaviour {
 public:
  virtual void SetWheelCaliperTur() = 0;
};
