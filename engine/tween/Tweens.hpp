#pragma once
// The tweening entry points: value tweens, sequences and delayed calls on the current runtime, and
// kill / complete by key. Shortcuts for transforms, colours, the time scale and shakes are in
// TweenShortcuts.hpp.
//
// Keys: `Tweens::Kill("Slowmotion")` (text id), `Tweens::Kill(GetInstanceID())` (number id),
// `Tweens::Complete(label)` (an object: its id or its target).
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweener.hpp"

namespace engine {

class Tweens {
 public:
  // A value tween from the getter's value (read when the delay has run out) to `endValue`; the value
  // kind (float, int, Vector2, Vector3, Color) is the getter's.
  template <class Getter, class Setter>
  static Tweener& To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
                     float durationSeconds) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return Add(std::make_unique<PropertyValue<T>>(std::function<T()>(std::move(getter)),
                                                  std::function<void(T)>(std::move(setter)), endValue),
               durationSeconds);
  }
  // Values from `from` to `to`, handed to `onValue` at each step.
  static Tweener& Float(float from, float to, float durationSeconds, std::function<void(float)> onValue);
  static Tweener& Int(int from, int to, float durationSeconds, std::function<void(int)> onValue);
  // A tween of any value kind, for shortcuts built on top.
  static Tweener& Add(std::unique_ptr<TweenValue> value, float durationSeconds);

  static Sequence& NewSequence();
  // Runs `callback` after `delaySeconds`, on real time by default (the time scale doesn't stretch it).
  static Sequence& DelayedCall(float delaySeconds, TweenCallback callback, bool ignoreTimeScale = true);

  static int Kill(const TweenId& key, bool complete = false) { return Manager().Kill(key, complete); }
  static int Complete(const TweenId& key) { return Manager().Complete(key); }
  static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static int CompleteAll() { return Manager().CompleteAll(); }
  static bool IsTweening(const TweenId& key) { return Manager().IsTweening(key); }
  static int TotalActiveTweens() { return Manager().activeCount(); }

 private:
  static TweenManager& Manager() { return TweenManager::Current(); }
};

}  // namespace engine
