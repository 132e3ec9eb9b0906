#pragma once
// A place the car returns to when it is teleported or reset: collecting it makes it the car's
// reset point.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class CollectResetPoint : public engine::MonoBehaviour {
 public:
  void SetResetPoint(PlayerControllerBase* car);
};
