#pragma once
// A value tween: moves one value from its start to an end value over the duration, writing it through
// a setter at each step. The start is read through the getter when the delay has run out (so a tween
// chained after another starts where that one ended), or given up front.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

// What a value tween drives; the eased fraction may leave [0, 1] for Back and Elastic eases.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  virtual void Capture() = 0;
  virtual void Apply(float easedFraction) = 0;
};

class Tweener final : public TweenOptions<Tweener> {
 public:
  Tweener(std::unique_ptr<TweenValue> value, float durationSeconds);

 private:
  void Startup() override;
  void ApplyPosition(long long loop, double position) override;

  std::unique_ptr<TweenValue> value_;
};

// Interpolation of the value kinds a tween can drive; integers round half to even.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline int TweenLerp(int a, int b, float t) {
  return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * t));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return a + (b - a) * t; }

// A property read through a getter (or fixed up front) and written through a setter.
template <class T>
class PropertyValue final : public TweenValue {
 public:
  PropertyValue(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  PropertyValue(T from, T end, std::function<void(T)> setter) : setter_(std::move(setter)), from_(from), end_(end) {}

  void Capture() override {
    if (getter_) from_ = getter_();
  }
  void Apply(float easedFraction) override {
    if (setter_) setter_(TweenLerp(from_, end_, easedFraction));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T from_{};
  T end_{};
};

}  // namespace engine
