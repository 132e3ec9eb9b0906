/*
 * Keeps the screen size and an optional safe area in file-level state. An unset area follows the
 * size, while a set one is cut again at each resolution change.
 */
#include "engine/device/Screen.hpp"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
struct ScreenState {
  int width = 1080;
  int height = 2340;
  std::optional<Rect> safeArea;
};

ScreenState state;

Rect WholeScreen() { return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)}; }

// The part of `area` on the screen; the whole screen when none of it is.
Rect OnScreen(const Rect& area) {
  const Rect screen = WholeScreen();
  const float x0 = std::clamp(area.xMin(), 0.0f, screen.width), x1 = std::clamp(area.xMax(), 0.0f, screen.width);
  const float y0 = std::clamp(area.yMin(), 0.0f, screen.height), y1 = std::clamp(area.yMax(), 0.0f, screen.height);
  // Edges are clamped one by one: on a 1080-wide screen, x from -50 to 500 becomes 0 to 500. An
  // area wholly to the right has both edges at 1080, so it is empty and the whole screen is used.
  if (x1 <= x0 || y1 <= y0) return screen;
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }

void Screen::SetResolution(int width, int height) {
  state.width = width > 0 ? width : 1;
  state.height = height > 0 ? height : 1;
  // Comes after the new size is stored, because OnScreen reads it. The cut is lasting: enlarging
  // the screen later doesn't bring back what was lost.
  if (state.safeArea) state.safeArea = OnScreen(*state.safeArea);
}

Rect Screen::safeArea() { return state.safeArea.value_or(WholeScreen()); }

void Screen::set_safeArea(const Rect& area) { state.safeArea = OnScreen(area); }

void Screen::Reset() { state = ScreenState{}; }

}  // namespace engine
