/*
 * Turns a non-positive duration into zero, then passes the tween's start and its eased positions
 * on to the value it owns.
 */
#include "engine/tween/Tweener.hpp"

namespace engine {

Tweener::Tweener(std::unique_ptr<TweenValue> value, float durationSeconds) : value_(std::move(value)) {
  duration_ = durationSeconds > 0.0f ? durationSeconds : 0.0f;
}

void Tweener::Startup() {
  if (value_) value_->Capture();
}

void Tweener::ApplyPosition(long long /*loop*/, double position) {
  if (value_) value_->Apply(EasedFraction(position));
}

}  // namespace engine
