/*
 * Builds ready-made tweens for transforms, colours, time scale, shakes and punches. The plain ones
 * hand a getter and a setter to Tweens::To. Shakes and punches instead wrap a TweenValue that
 * works out a table of offsets in Capture and interpolates through it in Apply. Transform
 * shortcuts also pass through OnTransform, which makes the transform the tween's target.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tweens.hpp"

namespace engine {

namespace {

// The lambdas below hold the bare transform pointer. Tween::Goto checks the target's life before
// it calls a getter or setter, so keep this call on new transform shortcuts.
Tweener& OnTransform(Transform* transform, Tweener& tween) { return tween.SetTarget(transform); }

// A path of offsets from the start value, walked evenly over the tween and ending back at the start.
class OffsetPathValue : public TweenValue {
 public:
  // vibrato is moves per second: 10 over 0.5 s gives 5 moves, and 10 over 0.1 s gives 1, raised to
  // 2. Two is the least that leaves one real offset between the fixed ends, and it keeps Fade from
  // dividing by zero.
  OffsetPathValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, int vibrato,
                  bool snapping)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        moves_(std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration))),
        snapping_(snapping) {}

  // Must run before Apply, which indexes the table without checking. An empty getter means a start
  // of zero.
  void Capture() override {
    start_ = getter_ ? getter_() : Vector3::zero();
    // One point more than there are moves. The first and last stay zero, so the path leaves from
    // the start value and returns to it.
    offsets_.assign(static_cast<size_t>(moves_) + 1, Vector3::zero());
    for (int i = 1; i < moves_; ++i) offsets_[static_cast<size_t>(i)] = OffsetAt(i);
  }

  void Apply(float easedFraction) override {
    // With 5 moves, a fraction of 0.5 gives 2.5: halfway between offsets 2 and 3. The clamp
    // matters for Back and Elastic eases, which overshoot and would index outside the table.
    const float along = std::clamp(easedFraction, 0.0f, 1.0f) * static_cast<float>(moves_);
    // At fraction 1 along equals moves_; the cap keeps i + 1 on the last point, reached with a
    // blend of 1.
    const int i = std::min(static_cast<int>(along), moves_ - 1);
    const Vector3 offset = Vector3::LerpUnclamped(offsets_[static_cast<size_t>(i)],
                                                  offsets_[static_cast<size_t>(i) + 1], along - static_cast<float>(i));
    Vector3 value = start_ + offset;
    // Rounds the sum and not just the offset, so a fractional start value is rounded as well.
    if (snapping_) value = {std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z)};
    if (setter_) setter_(value);
  }

 protected:
  // The offset at move i (1 .. moves - 1), asked in order once per start.
  virtual Vector3 OffsetAt(int i) = 0;
  // How much of the strength is left at move i: from all of it down to 1 / (moves - 1).
  float Fade(int i) const { return 1.0f - static_cast<float>(i - 1) / static_cast<float>(moves_ - 1); }

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  // Fixed at construction from the duration given there; it sets the table size and the pace of
  // the fade.
  int moves_;
  bool snapping_;
  Vector3 start_;
  std::vector<Vector3> offsets_;
};

// A shake: each move turns away from the last by 180 degrees give or take the randomness.
class ShakeValue final : public OffsetPathValue {
 public:
  ShakeValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
             int vibrato, float randomness, bool snapping, bool fadeOut)
      : OffsetPathValue(std::move(getter), std::move(setter), duration, vibrato, snapping),
        strength_(strength),
        randomness_(randomness),
        fadeOut_(fadeOut) {}

 private:
  // Returns the offset for the current direction, then turns direction_ for the next call. The
  // calls therefore have to come in order, beginning with i = 1, which picks a fresh random
  // direction.
  Vector3 OffsetAt(int i) override {
    // With no z strength the shake stays in the xy plane: the first direction and the later turns
    // are rotations about z only.
    const bool flat = strength_.z == 0.0f;
    if (i == 1)
      direction_ = Quaternion::Euler(flat ? 0.0f : Random::Range(0.0f, 360.0f), 0.0f, Random::Range(0.0f, 360.0f)) *
                   Vector3::right();
    const Vector3 offset = Vector3::Scale(strength_, direction_) * (fadeOut_ ? Fade(i) : 1.0f);
    Vector3 axis = Vector3::forward();
    if (!flat) {
      const Vector3 probe(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
      // The cross product is perpendicular to the direction, so turning about it swings the
      // direction by the full angle. If the probe is nearly parallel the product is too short to
      // normalise, and the forward axis stays.
      const Vector3 cross = Vector3::Cross(direction_, probe);
      if (cross.sqrMagnitude() > 1e-6f) axis = cross.normalized();
    }
    // Negating is the half turn and the rotation adds the spread: a randomness of 90 turns by 90
    // to 270 degrees, while 0 shakes back and forth along one line.
    direction_ = Quaternion::AngleAxis(Random::Range(-randomness_, randomness_), axis) * -direction_;
    return offset;
  }

  Vector3 strength_;
  float randomness_;
  bool fadeOut_;
  // Carried from one OffsetAt call to the next while the table is filled.
  Vector3 direction_;
};

// A punch: out along the punch, back past the start by `elasticity` of it, and so on, fading.
class PunchValue final : public OffsetPathValue {
 public:
  PunchValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 punch,
             int vibrato, float elasticity, bool snapping)
      : OffsetPathValue(std::move(getter), std::move(setter), duration, vibrato, snapping),
        punch_(punch),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

 private:
  // Odd moves go out and even ones swing back. With 5 moves, a punch of 1 and elasticity 0.5 the
  // offsets are 1, -0.375, 0.5 and -0.125, then zero. Elasticity 0 never passes the start on the
  // way back.
  Vector3 OffsetAt(int i) override { return punch_ * (Fade(i) * (i % 2 == 1 ? 1.0f : -elasticity_)); }

  Vector3 punch_;
  float elasticity_;
};

}  // namespace

Tweener& DOMove(Transform* t, Vector3 endValue, float duration) {
  return OnTransform(
      t, Tweens::To([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, endValue, duration));
}

Tweener& DOLocalMove(Transform* t, Vector3 endValue, float duration) {
  return OnTransform(
      t, Tweens::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, endValue, duration));
}

Tweener& DOLocalMoveX(Transform* t, float endValue, float duration) {
  return OnTransform(t, Tweens::To([t] { return t->localPosition().x; },
                                   [t](float x) {
                                     // Read again on each write, so another tween can drive y or z
                                     // at the same time without being overwritten.
                                     Vector3 p = t->localPosition();
                                     p.x = x;
                                     t->set_localPosition(p);
                                   },
                                   endValue, duration));
}

Tweener& DOLocalMoveY(Transform* t, float endValue, float duration) {
  return OnTransform(t, Tweens::To([t] { return t->localPosition().y; },
                                   [t](float y) {
                                     // Only y is replaced in the fresh value, which lets this run
                                     // beside DOLocalMoveX.
                                     Vector3 p = t->localPosition();
                                     p.y = y;
                                     t->set_localPosition(p);
                                   },
                                   endValue, duration));
}

Tweener& DOScale(Transform* t, Vector3 endValue, float duration) {
  return OnTransform(
      t, Tweens::To([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, endValue, duration));
}

Tweener& DOScale(Transform* t, float endValue, float duration) {
  return DOScale(t, Vector3(endValue, endValue, endValue), duration);
}

Tweener& DOScaleX(Transform* t, float endValue, float duration) {
  return OnTransform(t, Tweens::To([t] { return t->localScale().x; },
                                   [t](float x) {
                                     // The other axes are taken as they are now, not as they were
                                     // when the tween started.
                                     Vector3 s = t->localScale();
                                     s.x = x;
                                     t->set_localScale(s);
                                   },
                                   endValue, duration));
}

Tweener& DOScaleY(Transform* t, float endValue, float duration) {
  return OnTransform(t, Tweens::To([t] { return t->localScale().y; },
                                   [t](float y) {
                                     Vector3 s = t->localScale();
                                     s.y = y;
                                     t->set_localScale(s);
                                   },
                                   endValue, duration));
}

// Both lambdas keep their own copy of the getter, because the setter side needs the whole colour.
// No target is set here, so a caller who wants to kill the fade by object has to add one.
Tweener& DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
  return Tweens::To([getter] { return getter().a; },
                    [getter, setter](float a) {
                      // Fetching the colour on each step preserves changes made to red, green and
                      // blue during the fade.
                      Color c = getter();
                      c.a = a;
                      setter(c);
                    },
                    endAlpha, duration);
}

Tweener& DOTimeScale(const TimeScaleRequest& request, float endValue, float duration) {
  // Sets neither id nor target; the caller adds one if the tween is to be found by key.
  return Tweens::To(request.Reader(), request.Writer(), endValue, duration);
}

Tweener& DOShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                 Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  // The duration goes in twice: the value derives its number of moves from it, and the tween its
  // length.
  return Tweens::Add(std::make_unique<ShakeValue>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                                  randomness, snapping, fadeOut),
                     duration);
}

Tweener& DOPunch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                 float duration, int vibrato, float elasticity, bool snapping) {
  // PunchValue takes the duration before the punch, the reverse of this function's own parameters.
  return Tweens::Add(std::make_unique<PunchValue>(std::move(getter), std::move(setter), duration, punch, vibrato,
                                                  elasticity, snapping),
                     duration);
}

Tweener& DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // The scale returns to what it was when the punch started, since the offset path ends at zero.
  // Snapping is off, as rounding would reduce a scale to whole numbers.
  return OnTransform(t, DOPunch([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, punch,
                                duration, vibrato, elasticity, false));
}

Tweener& DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut) {
  // The same strength on three axes means that a nonzero value shakes in depth too, not just in
  // the xy plane.
  return OnTransform(t, DOShake([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); },
                                duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut));
}

}  // namespace engine
