/*
 * Lays tweens and callbacks out on a timeline and plays them from one play-head. Building calls
 * record items and grow duration_; once playing, Tween::Goto calls ApplyPosition, which closes the
 * previous loop if it changed and lets MoveTo sweep from head_ to the new place, forwarding to
 * each crossed child's Goto.
 */
#include "engine/tween/Sequence.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

Sequence::Sequence() { ease_ = Ease::Linear; }

bool Sequence::Accept(const Tween& tween) {
  if (started_) {
    Debug::LogWarning("Tween: a sequence that has started can't take more elements");
    return false;
  }
  if (&tween == this || tween.sequenced_ || tween.killed_ || tween.started_) {
    Debug::LogWarning("Tween: only a new tween that belongs to no sequence can join a sequence");
    return false;
  }
  return true;
}

void Sequence::Insert(double at, Tween& tween) {
  // An endless child would make duration_ infinite.
  if (tween.loops_ < 0) {
    Debug::LogWarning("Tween: infinite loops can't be nested in a sequence; the tween plays once");
    tween.loops_ = 1;
  }
  // The flag makes the manager drop the tween at its next sweep; from then on the item's shared
  // pointer keeps it alive.
  tween.sequenced_ = true;
  items_.push_back({at, tween.shared_from_this(), nullptr});
  duration_ = static_cast<float>(std::max<double>(duration_, at + tween.fullDuration()));
}

Sequence& Sequence::Append(Tween& tween) {
  if (!Accept(tween)) return *this;
  // Taken before Insert grows duration_: after appending 1 s and then 2 s it is 1, where a Join
  // starts.
  lastAppendStart_ = duration_;
  Insert(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (!Accept(tween)) return *this;
  Insert(lastAppendStart_, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (started_) return *this;
  duration_ += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (started_ || !callback) return *this;
  items_.push_back({duration_, nullptr, std::make_shared<const TweenCallback>(std::move(callback))});
  return *this;
}

void Sequence::ApplyPosition(long long loop, double position) {
  const double to = HasLinearEase() ? position : EasedFraction(position) * duration_;
  if (loop != headLoop_) {
    // Finish the loop that was playing, then start the new one from its own end.
    const bool wasBackward = loopType_ == LoopType::Yoyo && headLoop_ % 2 == 1;
    // An odd yoyo loop runs backwards and so finishes at 0. A 2 s yoyo stepped from 1.9 to 2.3
    // goes to 2 first, then back to 1.7.
    MoveTo(wasBackward ? 0.0 : duration_);
    if (killed_) return;
    if (loopType_ == LoopType::Restart) {
      RewindChildren();
      // Below any start, so a callback at 0 fires again in the new loop.
      head_ = -1.0;
    }
    headLoop_ = loop;
  }
  MoveTo(to);
}

void Sequence::MoveTo(double to) {
  to = std::clamp(to, 0.0, static_cast<double>(duration_));
  const double from = head_;
  if (to >= from) {
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
      const Item& item = items_[i];
      if (item.callback) {
        // The span excludes from and includes to, so a callback at 2 fires on the step 1 to 2 and
        // not again on 2 to 3.
        if (from < item.start && item.start <= to) {
          head_ = item.start;  // a callback that moves this sequence starts from here
          Fire(item.callback);
        }
        continue;
      }
      const double full = item.tween->fullDuration();
      // A child that was jumped over still gets its end: start 1, length 2, head 0 to 5 gives
      // Goto(2).
      if (to >= item.start && from < item.start + full) item.tween->Goto(std::clamp(to - item.start, 0.0, full));
    }
  } else {
    // Reverse order, so where children write the same value the earliest one has the last word.
    for (size_t i = items_.size(); i-- > 0 && !killed_;) {
      const Item& item = items_[i];
      if (item.callback) {
        if (to < item.start && item.start <= from) {
          head_ = item.start;
          Fire(item.callback);
        }
        continue;
      }
      const double full = item.tween->fullDuration();
      if (from > item.start && to < item.start + full) item.tween->Goto(std::clamp(to - item.start, 0.0, full));
    }
  }
  if (!killed_) head_ = to;
}

void Sequence::RewindChildren() {
  // Children not yet started are skipped, since Goto could start them.
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween && items_[i].tween->started_) items_[i].tween->Goto(0.0);
}

}  // namespace engine
