#pragma once
// Easing curves: the Penner set, evaluated on a normalised time t in [0, 1]. Every curve maps 0 to 0
// and 1 to 1; Back and Elastic overshoot in between. A value tween uses `kDefaultEase` unless told
// otherwise; a sequence moves linearly through its children unless told otherwise.
#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A designer curve in place of a named ease (an animation curve sampled on t in [0, 1]).
using EaseFunction = std::function<float(float)>;

// The eased fraction of `t`; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace engine
