#pragma once
// The runtime's tweens: owns every running tween, advances each on its clock (update, late update or
// fixed step; game or real time) and runs kill and complete by key. Hooked into the frame loop as
// three systems; created on first use through `Tweens`.
//
// Walks are re-entrant: a callback run from a step, a kill or a complete may create, kill or complete
// tweens. A tween created during a walk is first stepped by the next one, and finished tweens leave
// the list only when the outermost walk ends.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class TweenManager : public RuntimeService {
 public:
  // Ahead of the other systems of each phase, so a fixed-step tween moves a body before physics steps.
  static constexpr int kSystemOrder = -100;

  TweenManager();
  ~TweenManager() override;
  // The current runtime's manager.
  static TweenManager& Current();

  template <class T>
  T& Add(std::shared_ptr<T> tween) {
    T& ref = *tween;
    tweens_.push_back(std::move(tween));
    return ref;
  }

  // By key: a text or number matches ids; an object matches ids and targets. Returns how many tweens
  // were killed or completed (an endlessly looping tween cannot be completed and is not counted).
  // Nested tweens are reached through their sequence only.
  int Kill(const TweenId& key, bool complete = false);
  int Complete(const TweenId& key);
  int KillAll(bool complete = false);
  int CompleteAll();
  bool IsTweening(const TweenId& key) const;
  int activeCount() const;

  // One step of every tween on `type`'s clock.
  void Step(UpdateType type, double scaledSeconds, double unscaledSeconds);

 private:
  static bool Matches(const Tween& tween, const TweenId* key);
  // Runs `op` on each live, matching tween; counts those for which it returns true.
  template <class Op>
  int ForEachMatch(const TweenId* key, Op op);
  static bool Killed(Tween& tween, bool complete);
  static bool Completed(Tween& tween);
  void EndWalk();

  std::vector<std::shared_ptr<Tween>> tweens_;
  int walkDepth_ = 0;
  int systemIds_[3] = {0, 0, 0};
};

}  // namespace engine
