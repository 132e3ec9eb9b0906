#pragma once
// Destroys its own scene object at once when it wakes (a placeholder designers leave in templates).
#include "engine/core/MonoBehaviour.hpp"

class DestroyOnAwake : public engine::MonoBehaviour {
 public:
  void Awake() override;
};
