#pragma once
// The pixel size of the screen that cameras and screen-space canvases measure against: the device's
// `Screen` unless a test fixes a size or installs a source. Held per runtime, so tests never share a
// size.
#include <functional>

#include "engine/math/Vector.hpp"

namespace engine {

class DisplaySize {
 public:
  static constexpr Vector2 kDefault{1080.0f, 1920.0f};

  // Pixels; kDefault without a running runtime.
  static Vector2 Get();
  static int width();
  static int height();
  // Reads the size from `source` from now on (none restores the fixed size).
  static void SetSource(std::function<Vector2()> source);
  // A fixed size.
  static void Set(float widthPixels, float heightPixels);
};

}  // namespace engine
