/*
 * Keeps colour and alpha keys in two separately sorted lists and samples both with one shared
 * routine. Sampling relies on the order that SetKeys establishes.
 */
#include "engine/render/Gradient.hpp"

#include <algorithm>

namespace engine {

namespace {
// Interpolates the value of keys that carry `time` and a value read by `get`.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value none, Get get, Mix mix) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return get(keys.front());
  if (time >= keys.back().time) return get(keys.back());
  // The two end checks above guarantee that a key is found and that it is not the first, so next -
  // 1 is valid.
  auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& k) { return k.time >= time; });
  if (mode == GradientMode::Fixed || next->time == time) return get(*next);
  const Key& before = *(next - 1);
  const float span = next->time - before.time;
  // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25; Fixed mode has already returned the 0.6
  // key's value.
  const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
  return mix(get(before), get(*next), t);
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // A stable sort keeps keys of equal time in the order given, so two inner keys at one time make
  // a hard step: the first ends the blend before it and the last starts the blend after it.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  time = Mathf::Clamp01(time);
  Color rgb = Sample(colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
                     [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
  // Alpha comes only from the alpha keys; whatever alpha the colour keys carry is overwritten
  // here.
  rgb.a = Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
                 [](float a, float b, float t) { return a + (b - a) * t; });
  return rgb;
}

}  // namespace engine
