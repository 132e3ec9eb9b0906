#pragma once
// The common part of every tween: timing (delay, duration, loops), ease, clock, id and target,
// callbacks, and the play-head that value tweens and sequences share.
//
// A tween is created through `Tweens` and owned by the runtime's TweenManager (or by the sequence it
// was appended to). Configure it in the same statement that creates it:
//
//   engine::Tweens::To(slow.Reader(), slow.Writer(), 1.0f, 2.5f)
//       .SetId("TimeScale_" + name).SetUpdate(engine::UpdateType::Fixed).OnComplete(done);
//
// Play-head rules:
// - the delay runs first; then the start values are read, OnStart runs, and the tween plays;
// - each step applies the value, then OnUpdate; at the end of the last loop OnComplete, then the tween
//   is killed (OnKill) and removed;
// - Kill ends it without completing; Complete jumps to the end and runs the end callbacks (a tween
//   with infinite loops has no end and ignores Complete);
// - a tween whose id or target is an engine object that has been destroyed dies silently: no value
//   is written and no callback runs;
// - every callback may create, kill or complete tweens, this one included.
// An exception from a callback is logged and ends that callback; one from a getter, setter or ease
// function is logged and kills the tween silently.
#include <functional>
#include <memory>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenId.hpp"

namespace engine {

// The clock a tween plays on: the frame's update, the late update, or each fixed step.
enum class UpdateType { Normal, Late, Fixed };
enum class LoopType { Restart, Yoyo };
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  const TweenId& id() const { return id_; }
  const TweenId& target() const { return target_; }
  UpdateType updateType() const { return updateType_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  float delay() const { return delay_; }
  // One loop, in seconds.
  float duration() const { return duration_; }
  // -1 for infinite.
  int loops() const { return loops_; }
  // Seconds played since the delay ended, over every loop so far.
  float elapsed() const;

  // True until the tween is killed (which includes its normal end).
  bool IsActive() const { return !killed_; }
  bool IsComplete() const { return completed_; }
  bool isSequenced() const { return sequenced_; }

  void Kill(bool complete = false);
  void Complete();

 protected:
  Tween() = default;

  // Reads the start values; called once, when the delay has run out.
  virtual void Startup() {}
  // Moves to `position` seconds into a loop, already mirrored for the backward half of a yoyo.
  virtual void ApplyPosition(long long loop, double position) = 0;
  // The ease applied to a position of one loop; 1 for a tween without duration.
  float EasedFraction(double position) const;
  bool HasLinearEase() const { return !customEase_ && ease_ == Ease::Linear; }
  // Delay plus every loop, as a sequence lays the tween out.
  double fullDuration() const;

  TweenId id_;
  TweenId target_;
  float delay_ = 0.0f;
  float duration_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  EaseFunction customEase_;
  UpdateType updateType_ = UpdateType::Normal;
  bool ignoreTimeScale_ = false;
  std::shared_ptr<const TweenCallback> onStart_, onUpdate_, onComplete_, onKill_;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool sequenced_ = false;

 private:
  friend class Sequence;
  friend class TweenManager;

  bool LinksAlive() const { return id_.alive() && target_.alive(); }
  void Advance(double seconds) { Goto(elapsed_ + seconds); }
  // Puts the play-head at `elapsed` seconds from the creation (delay included) and runs what that
  // crosses.
  void Goto(double elapsed);
  void Fire(const std::shared_ptr<const TweenCallback>& callback);
  // Runs a step that may throw; a throw is logged and kills the tween silently.
  template <class F>
  bool Guarded(F step);

  double elapsed_ = 0.0;
};

// The chainable settings, returning the concrete tween so that its own operations stay reachable.
template <class Self>
class TweenOptions : public Tween {
 public:
  Self& SetId(TweenId id) {
    id_ = std::move(id);
    return self();
  }
  // The object the tween acts on; kill and complete by object reach it, and it dies with the target.
  Self& SetTarget(TweenId target) {
    target_ = std::move(target);
    return self();
  }
  Self& SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return self();
  }
  Self& SetEase(Ease ease) {
    ease_ = ease;
    customEase_ = nullptr;
    return self();
  }
  Self& SetEase(EaseFunction curve) {
    customEase_ = std::move(curve);
    return self();
  }
  // `loops` plays in all; -1 repeats for ever. A yoyo plays every second loop backwards.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return self();
  }
  Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false) {
    updateType_ = type;
    ignoreTimeScale_ = ignoreTimeScale;
    return self();
  }
  // The frame's update, on game time (false) or real time that the time scale does not touch (true).
  Self& SetUpdate(bool ignoreTimeScale) { return SetUpdate(UpdateType::Normal, ignoreTimeScale); }
  Self& OnStart(TweenCallback cb) { return Set(onStart_, std::move(cb)); }
  Self& OnUpdate(TweenCallback cb) { return Set(onUpdate_, std::move(cb)); }
  Self& OnComplete(TweenCallback cb) { return Set(onComplete_, std::move(cb)); }
  Self& OnKill(TweenCallback cb) { return Set(onKill_, std::move(cb)); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(std::shared_ptr<const TweenCallback>& slot, TweenCallback cb) {
    slot = cb ? std::make_shared<const TweenCallback>(std::move(cb)) : nullptr;
    return self();
  }
};

}  // namespace engine
