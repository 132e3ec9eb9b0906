/*
 * Wraps values and sequences in shared objects and hands them to the current TweenManager, whose
 * returned reference lets the caller go on chaining options.
 */
#include "engine/tween/Tweens.hpp"

namespace engine {

Tweener& Tweens::Add(std::unique_ptr<TweenValue> value, float durationSeconds) {
  return Manager().Add(std::make_shared<Tweener>(std::move(value), durationSeconds));
}

Tweener& Tweens::Float(float from, float to, float durationSeconds, std::function<void(float)> onValue) {
  return Add(std::make_unique<PropertyValue<float>>(from, to, std::move(onValue)), durationSeconds);
}

Tweener& Tweens::Int(int from, int to, float durationSeconds, std::function<void(int)> onValue) {
  return Add(std::make_unique<PropertyValue<int>>(from, to, std::move(onValue)), durationSeconds);
}

Sequence& Tweens::NewSequence() { return Manager().Add(std::make_shared<Sequence>()); }

Sequence& Tweens::DelayedCall(float delaySeconds, TweenCallback callback, bool ignoreTimeScale) {
  // The interval goes in ahead of the callback, so the callback sits at the end of the wait.
  return NewSequence().AppendInterval(delaySeconds).AppendCallback(std::move(callback)).SetUpdate(ignoreTimeScale);
}

}  // namespace engine
