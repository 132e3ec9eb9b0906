#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each blended on its own, either
// smoothly between neighbouring keys or in fixed steps. Without keys it is plain white.
#include <vector>

#include "engine/math/Color.hpp"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // Keys are kept sorted by time.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  // `time` is clamped to [0, 1]. Before the first key the first key holds, after the last the last;
  // in Fixed mode each key's value holds from the previous key up to its own time.
  Color Evaluate(float time) const;

  GradientMode mode = GradientMode::Blend;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
