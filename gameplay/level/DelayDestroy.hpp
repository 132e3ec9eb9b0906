#pragma once
// Destroys its own object after a delay; a target for event slots.
#include "engine/core/MonoBehaviour.hpp"

class DelayDestroy : public engine::MonoBehaviour {
 public:
  void Destroy(float delay);
};
