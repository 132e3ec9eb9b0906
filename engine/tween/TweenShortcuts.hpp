#pragma once
// Ready-made tweens of the usual kinds. Transform shortcuts take the transform as their target, so
// kill and complete by transform reach them and they die with it. Colours, alphas, fills and volumes
// of widgets and audio sources are value tweens over their getter and setter (`Tweens::To`), with
// the widget or source as target; the widget shortcuts (engine/ui/WidgetTweens.hpp) are built on
// these.
#include <functional>

#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Tweener.hpp"

namespace engine {

class TimeScaleRequest;
class Transform;

Tweener& DOMove(Transform* transform, Vector3 endValue, float durationSeconds);
Tweener& DOLocalMove(Transform* transform, Vector3 endValue, float durationSeconds);
Tweener& DOLocalMoveX(Transform* transform, float endValue, float durationSeconds);
Tweener& DOLocalMoveY(Transform* transform, float endValue, float durationSeconds);
Tweener& DOScale(Transform* transform, Vector3 endValue, float durationSeconds);
Tweener& DOScale(Transform* transform, float endValue, float durationSeconds);
Tweener& DOScaleX(Transform* transform, float endValue, float durationSeconds);
Tweener& DOScaleY(Transform* transform, float endValue, float durationSeconds);

// The alpha of a colour property, the other channels left as they are at each step.
Tweener& DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                float durationSeconds);

// A time-scale request's scale, from its current value (the time scale itself is the owner's).
Tweener& DOTimeScale(const TimeScaleRequest& request, float endValue, float durationSeconds);

// Shakes a position around its start and returns it there: `vibrato` moves per second, each turning
// away from the last by 180 degrees give or take `randomness` degrees, `strength` per axis at most,
// fading to nothing over the duration when `fadeOut`; whole units when `snapping`. Draws from
// engine::Random when the shake starts.
Tweener& DOShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float durationSeconds,
                 Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                 bool fadeOut = true);
// Punches a value out by `punch` and lets it swing back to its start: `vibrato` swings per second,
// each back swing reaching `elasticity` (0..1) of the one before, fading over the duration.
Tweener& DOPunch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                 float durationSeconds, int vibrato = 10, float elasticity = 1.0f, bool snapping = false);
Tweener& DOPunchScale(Transform* transform, Vector3 punch, float durationSeconds, int vibrato = 10,
                      float elasticity = 1.0f);
// Shakes the local position.
Tweener& DOShakePosition(Transform* transform, float durationSeconds, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace engine
