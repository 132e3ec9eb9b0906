/*
 * Answers size queries from state held as a service of the current runtime: an installed source
 * comes first, then a fixed size, then the device screen. The size is worked out again on each
 * call, so changes show at once.
 */
#include "engine/render/DisplaySize.hpp"

#include <optional>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"

namespace engine {

namespace {
struct DisplaySizeState : RuntimeService {
  std::optional<Vector2> fixed;
  std::function<Vector2()> source;
};

DisplaySizeState& State() { return Runtime::Current().Service<DisplaySizeState>(); }
}  // namespace

Vector2 DisplaySize::Get() {
  // State() needs a current runtime, so this test must come first.
  if (!Runtime::HasCurrent()) return kDefault;
  const DisplaySizeState& s = State();
  if (s.source) return s.source();
  if (s.fixed) return *s.fixed;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int DisplaySize::width() { return static_cast<int>(Get().x); }
int DisplaySize::height() { return static_cast<int>(Get().y); }

void DisplaySize::SetSource(std::function<Vector2()> source) { State().source = std::move(source); }

void DisplaySize::Set(float widthPixels, float heightPixels) {
  DisplaySizeState& s = State();
  // A source outranks the fixed size, so it has to go for the new size to show.
  s.source = nullptr;
  s.fixed = {widthPixels, heightPixels};
}

}  // namespace engine
