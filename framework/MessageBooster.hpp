#pragma once
// The payload of a booster's start, update and end messages through the event dispatcher.
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "framework/EventDispatcher.hpp"

struct MessageBooster {
  BoostEventID eventID = BoostEventID::None;
  float process = 0.0f;    // 0 to 1
  float totalTime = 0.0f;  // seconds
  float elapsed = 0.0f;    // seconds
  engine::Ref<engine::Transform> target;
};
