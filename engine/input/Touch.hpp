#pragma once
// One finger on the screen as the game reads it for a frame.
#include "engine/math/Vector.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels from the lower-left corner
  Vector2 deltaPosition;  // pixels moved since the last frame
  float deltaTime = 0.0f; // seconds since the last change
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
