/*
 * Computes the eased fraction for a named curve. Evaluate clamps t, derives its complement u and
 * picks a formula. Most out curves are the in curve run from the far end, 1 - in(u), and the
 * in-out cases other than sine hand an in curve to InOut. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = Mathf::PI * 0.5f;
// Elastic curves: one period is 0.3 of the tween, amplitude 1.
constexpr float kElasticPeriod = 0.3f;

// Four arcs of one parabola, joined at height 1 because n is d squared. The second is centred on
// 1.5 / d with half-width 0.5 / d, so its edges give 0.25 + 0.75 = 1 and its lowest point is 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t) {
  // The ends are returned exactly; at t = 0 the formula would leave about -0.0005.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = kElasticPeriod / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * Mathf::PI) / kElasticPeriod));
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = kElasticPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Mathf::PI) / kElasticPeriod) + 1.0f;
}

// Builds an in-out curve from an in curve: the first half eases in, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
  // The halves meet at 0.5 because in(1) is 1. With a square, t = 0.25 gives 0.25 * 0.5 = 0.125
  // and t = 0.75 gives 0.875.
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// 2^-10 is not zero, so the start is a special case; OutExpo gets its exact 1 at the end from the
// same test.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Past t = 1 this would be the root of a negative number; the clamp in Evaluate prevents that.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::InOutQuad: return InOut([](float x) { return x * x; }, t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return InOut([](float x) { return x * x * x; }, t);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - u * u * u * u;
    case Ease::InOutQuart: return InOut([](float x) { return x * x * x * x; }, t);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint: return InOut([](float x) { return x * x * x * x * x; }, t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return 1.0f - InExpo(u);
    case Ease::InOutExpo: return InOut(InExpo, t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc: return InOut(InCirc, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut(InElastic, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1.0f - InBack(u);
    case Ease::InOutBack: return InOut(InBack, t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
  }
  // Reached only by a value that matches no enumerator, which then plays linearly.
  return t;
}

}  // namespace engine
