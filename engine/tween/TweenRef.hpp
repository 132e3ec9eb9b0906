#pragma once
// A weak handle to a tween, for code that keeps "the running tween" across frames: it reads as none
// once the tween has been killed or has ended.
#include <memory>

#include "engine/tween/Tween.hpp"

namespace engine {

class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(Tween& tween) : tween_(tween.weak_from_this()) {}

  Tween* get() const {
    const std::shared_ptr<Tween> t = tween_.lock();
    return t && t->IsActive() ? t.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool IsActive() const { return get() != nullptr; }
  void Kill(bool complete = false) const {
    if (Tween* t = get()) t->Kill(complete);
  }
  void Complete() const {
    if (Tween* t = get()) t->Complete();
  }
  void reset() { tween_.reset(); }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
