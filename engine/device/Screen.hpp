#pragma once
// The screen in pixels and its safe area (the part not covered by notches and rounded corners),
// with the origin at the bottom left. Settings; DeviceFacts::Reset puts back a 1080 x 2340 portrait
// phone whose safe area is the whole screen.
#include "engine/math/Rect.hpp"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  // The whole screen until a safe area is set. The safe area always lies on the screen: setting it
  // or changing the resolution cuts it to the screen (the whole screen when none of it is left).
  static Rect safeArea();
  static void set_safeArea(const Rect& area);

 private:
  friend class DeviceFacts;
  static void Reset();
};

}  // namespace engine
