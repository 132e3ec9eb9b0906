#pragma once
// Ready-made tweens of widget properties. Each has the widget as its target, so kill and complete
// by that widget reach it and it dies with it: nothing is written to a destroyed widget.
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Tweener.hpp"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tweener& DOAnchorPos(RectTransform* rect, Vector2 endValue, float durationSeconds, bool snapping = false);
Tweener& DOAnchorPosX(RectTransform* rect, float endValue, float durationSeconds, bool snapping = false);
Tweener& DOAnchorPosY(RectTransform* rect, float endValue, float durationSeconds, bool snapping = false);
// Punches the anchored position (see engine::DOPunch).
Tweener& DOPunchAnchorPos(RectTransform* rect, Vector2 punch, float durationSeconds, int vibrato = 10,
                          float elasticity = 1.0f, bool snapping = false);

Tweener& DOFade(CanvasGroup* group, float endAlpha, float durationSeconds);
Tweener& DOColor(Graphic* graphic, Color endValue, float durationSeconds);
// The colour's alpha; the other channels are left as they are at each step.
Tweener& DOFade(Graphic* graphic, float endAlpha, float durationSeconds);
Tweener& DOFillAmount(Image* image, float endValue, float durationSeconds);
// Moves the slider's value (reporting each change as setting it does); whole numbers when `snapping`.
Tweener& DOValue(Slider* slider, float endValue, float durationSeconds, bool snapping = false);

}  // namespace engine::ui
