/*
 * Runs the play-head shared by value tweens and sequences. Time steps, Complete and a parent
 * sequence all arrive at Goto, which checks the links, handles the delay, starts the tween once,
 * splits the time into loop and position, and then applies the value and fires callbacks. Because
 * a callback may kill the tween, killed_ is tested again after them.
 */
#include "engine/tween/Tween.hpp"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Tween::~Tween() = default;

float Tween::elapsed() const {
  const double played = elapsed_ - delay_;
  return played > 0.0 ? static_cast<float>(played) : 0.0f;
}

double Tween::fullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

float Tween::EasedFraction(double position) const {
  // Avoids dividing by zero and lands on the end value.
  if (duration_ <= 0.0f) return 1.0f;
  const float t = static_cast<float>(position / duration_);
  return customEase_ ? customEase_(t) : Evaluate(ease_, t);
}

template <class F>
bool Tween::Guarded(F step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::Write(LogType::Exception, "unknown exception in a tween");
  }
  // Set directly rather than through Kill, so OnKill does not run.
  killed_ = true;
  return false;
}

void Tween::Fire(const std::shared_ptr<const TweenCallback>& callback) {
  if (!callback) return;
  // Hold the callback: it may replace itself on this tween while it runs.
  const std::shared_ptr<const TweenCallback> keep = callback;
  Runtime::Guard(*keep);
}

void Tween::Goto(double elapsed) {
  if (killed_) return;
  if (!LinksAlive()) {
    killed_ = true;
    return;
  }
  elapsed_ = elapsed;
  if (elapsed < delay_) {
    // Only a sequence moves a tween back into its delay (a restart); it then stands at its start.
    if (started_) Guarded([this] { ApplyPosition(0, 0.0); });
    completed_ = false;
    return;
  }
  if (!started_) {
    // Set before Startup and OnStart, so a Complete called from OnStart does not start the tween
    // twice.
    started_ = true;
    if (!Guarded([this] { Startup(); })) return;
    Fire(onStart_);
    if (killed_) return;
  }

  const double played = elapsed - delay_;
  long long loop = 0;
  double position = 0.0;
  bool done = false;
  if (duration_ <= 0.0f) {
    done = true;
    loop = loops_ > 0 ? loops_ - 1 : 0;
  } else if (loops_ > 0 && played >= static_cast<double>(duration_) * loops_) {
    done = true;
    loop = loops_ - 1;
    // The end is set explicitly: three loops of 2 s at 6 s would otherwise divide into loop 3,
    // position 0.
    position = duration_;
  } else {
    // With 2 s loops, 5 s played gives loop 2, position 1.
    loop = static_cast<long long>(std::floor(played / duration_));
    position = played - static_cast<double>(loop) * duration_;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) position = duration_ - position;
  if (done) {
    // Marked before the last step, so a Complete called from this step's callbacks finds it ending.
    if (completed_) return;
    completed_ = true;
  } else {
    // A sequence moving back reopens the tween, so its end can be reached again.
    completed_ = false;
  }

  if (!Guarded([&] { ApplyPosition(loop, position); }) || killed_) return;
  Fire(onUpdate_);
  if (killed_ || !done) return;
  Fire(onComplete_);
  // A nested tween stays alive at its end because its sequence may move it back.
  if (!killed_ && !sequenced_) Kill(false);
}

void Tween::Complete() {
  if (killed_ || sequenced_ || loops_ < 0) return;
  Goto(fullDuration());
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    // Complete normally ends in a kill of its own; an endless or nested tween gets past this line.
    if (killed_) return;
  }
  if (!LinksAlive()) {
    killed_ = true;
    return;
  }
  // Set before the callback, so a Kill from within OnKill returns at once.
  killed_ = true;
  Fire(onKill_);
}

}  // namespace engine
