#include "engine/render/DisplaySize.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
struct DisplaySizeState : RuntimeService {
  Vector2 fixed = DisplaySize::kDefault;
  std::function<Vector2()> source;
};

DisplaySizeState& State() { return Runtime::Current().Service<DisplaySizeState>(); }
}  // namespace

Vector2 DisplaySize::Get() {
  if (!Runtime::HasCurrent()) return kDefault;
  const DisplaySizeState& s = State();
  return s.source ? s.source() : s.fixed;
}

int DisplaySize::width() { return static_cast<int>(Get().x); }
int DisplaySize::height() { return static_cast<int>(Get().y); }

void DisplaySize::SetSource(std::function<Vector2()> source) { State().source = std::move(source); }

void DisplaySize::Set(float widthPixels, float heightPixels) {
  DisplaySizeState& s = State();
  s.source = nullptr;
  s.fixed = {widthPixels, heightPixels};
}

}  // namespace engine
