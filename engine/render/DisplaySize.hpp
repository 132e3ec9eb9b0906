#pragma once
// The pixel size of the screen that cameras and screen-space canvases measure against. The device
// area's screen installs itself as the source; until then (and in tests) a fixed size is used,
// 1080 x 1920 (a portrait phone). Held per runtime, so tests never share a size.
#include <functional>

#include "engine/math/Vector.hpp"

namespace engine {

class DisplaySize {
 public:
  static constexpr Vector2 kDefault{1080.0f, 1920.0f};

  // Pixels; the default without a running runtime.
  static Vector2 Get();
  static int width();
  static int height();
  // Reads the size from `source` from now on (none restores the fixed size).
  static void SetSource(std::function<Vector2()> source);
  // A fixed size.
  static void Set(float widthPixels, float heightPixels);
};

}  // namespace engine
