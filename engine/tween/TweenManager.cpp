/*
 * Steps the runtime's tweens and applies kill and complete by key. Three frame systems call Step,
 * one for each clock, while the key operations go through ForEachMatch. Both raise walkDepth_
 * around their loop and finish with EndWalk, which removes dead and nested tweens once no walk is
 * left running.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() {
  Runtime& rt = Runtime::Current();
  systemIds_[0] = rt.AddSystem(FramePhase::FixedStep, kSystemOrder, [this] {
    const float step = Runtime::Current().time().fixedDeltaTime;
    // The same step is passed twice, so ignoring the time scale makes no difference on this clock.
    Step(UpdateType::Fixed, step, step);
  });
  systemIds_[1] = rt.AddSystem(FramePhase::Update, kSystemOrder, [this] {
    const TimeState& t = Runtime::Current().time();
    Step(UpdateType::Normal, t.deltaTime, t.unscaledDeltaTime);
  });
  systemIds_[2] = rt.AddSystem(FramePhase::LateUpdate, kSystemOrder, [this] {
    const TimeState& t = Runtime::Current().time();
    Step(UpdateType::Late, t.deltaTime, t.unscaledDeltaTime);
  });
}

TweenManager::~TweenManager() {
  // Without a current runtime there is nothing to unregister from.
  if (!Runtime::HasCurrent()) return;
  for (int id : systemIds_) Runtime::Current().RemoveSystem(id);
}

TweenManager& TweenManager::Current() { return Runtime::Current().Service<TweenManager>(); }

void TweenManager::Step(UpdateType type, double scaledSeconds, double unscaledSeconds) {
  ++walkDepth_;
  // By index and up to the count at the start: callbacks may append; nothing leaves during a walk,
  // so the raw pointer stays valid.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween* t = tweens_[i].get();
    // Killed tweens can linger here until the sweep, and nested ones are moved by their sequence.
    if (t->killed_ || t->sequenced_ || t->updateType_ != type) continue;
    t->Advance(t->ignoreTimeScale_ ? unscaledSeconds : scaledSeconds);
  }
  EndWalk();
}

bool TweenManager::Matches(const Tween& tween, const TweenId* key) {
  // A null key stands for every tween, as KillAll and CompleteAll use it.
  if (!key) return true;
  if (tween.id_ == *key) return true;
  return key->kind() == TweenId::Kind::Pointer && tween.target_ == *key;
}

template <class Op>
int TweenManager::ForEachMatch(const TweenId* key, Op op) {
  int count = 0;
  ++walkDepth_;
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->sequenced_) continue;
    if (!t->LinksAlive()) {
      // A tween whose object is gone dies here without callbacks and is not counted.
      t->killed_ = true;
      continue;
    }
    if (!Matches(*t, key)) continue;
    if (op(*t)) ++count;
  }
  EndWalk();
  return count;
}

void TweenManager::EndWalk() {
  // A Kill from a callback inside Step brings the depth from 2 to 1 and erases nothing; the outer
  // Step reaches 0 and sweeps. Erasing earlier would shift the indices the outer loop relies on.
  if (--walkDepth_ > 0) return;
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->sequenced_; });
}

int TweenManager::Kill(const TweenId& key, bool complete) {
  return ForEachMatch(&key, [complete](Tween& t) { return Killed(t, complete); });
}

int TweenManager::Complete(const TweenId& key) { return ForEachMatch(&key, Completed); }

int TweenManager::KillAll(bool complete) {
  return ForEachMatch(nullptr, [complete](Tween& t) { return Killed(t, complete); });
}

int TweenManager::CompleteAll() { return ForEachMatch(nullptr, Completed); }

bool TweenManager::Killed(Tween& t, bool complete) {
  t.Kill(complete);
  return true;
}

bool TweenManager::Completed(Tween& t) {
  // An endless loop has no end to jump to: it plays on and is not counted.
  if (t.loops() < 0) return false;
  t.Complete();
  return true;
}

bool TweenManager::IsTweening(const TweenId& key) const {
  // Repeats the liveness tests because the list may hold finished tweens until a sweep. It runs no
  // callbacks, so it needs no walk depth.
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
    return !t->killed_ && !t->sequenced_ && t->LinksAlive() && Matches(*t, &key);
  });
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
    // A sequence counts as one; its children are left out.
    return !t->killed_ && !t->sequenced_ && t->LinksAlive();
  }));
}

}  // namespace engine
