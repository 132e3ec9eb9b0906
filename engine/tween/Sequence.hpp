#pragma once
// A timeline of tweens and callbacks played as one tween. Append places an element after everything
// so far, Join starts it together with the last appended tween, AppendInterval leaves a gap and
// AppendCallback runs a callback at the current end. A nested tween's own delay and finite loops take
// room on the timeline; its clock, id and target are the sequence's concern no longer, but it still
// dies with its own target (the rest of the sequence plays on). A nested tween reads its start values
// when the play-head first reaches it. The sequence is fixed once it starts playing; its own ease
// (linear unless set) shapes the play-head.
#include <memory>
#include <vector>

#include "engine/tween/Tween.hpp"

namespace engine {

class Sequence final : public TweenOptions<Sequence> {
 public:
  Sequence();

  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);

 private:
  struct Item {
    double start;
    std::shared_ptr<Tween> tween;                    // or
    std::shared_ptr<const TweenCallback> callback;
  };

  bool Accept(const Tween& tween);
  void Insert(double at, Tween& tween);
  void ApplyPosition(long long loop, double position) override;
  // Moves the play-head within one loop, stepping each element it passes.
  void MoveTo(double to);
  void RewindChildren();

  std::vector<Item> items_;
  double lastAppendStart_ = 0.0;
  double head_ = -1.0;  // before anything, so an element at 0 runs on the first step
  long long headLoop_ = 0;
};

}  // namespace engine
