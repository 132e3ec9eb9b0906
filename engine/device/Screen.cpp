#include "engine/device/Screen.hpp"

#include <optional>

namespace engine {

namespace {
struct ScreenState {
  int width = 1080;
  int height = 2340;
  std::optional<Rect> safeArea;
};

ScreenState state;
}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }

void Screen::SetResolution(int width, int height) {
  state.width = width > 0 ? width : 1;
  state.height = height > 0 ? height : 1;
}

Rect Screen::safeArea() {
  return state.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::set_safeArea(const Rect& area) { state.safeArea = area; }

void Screen::Reset() { state = ScreenState{}; }

}  // namespace engine
