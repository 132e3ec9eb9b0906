#pragma once
// A load or unload that the engine finishes over the next frames. A scene load's progress climbs to
// 0.9 while loading; it then activates (builds its objects) on a later frame, unless activation is
// held by `allowSceneActivation` = false, in which case it waits at 0.9. Done means activated: the
// progress reads 1. Routines poll it once per frame.
#include <memory>

namespace engine {

namespace detail {
class SceneService;
}

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void set_allowSceneActivation(bool allow) { allowActivation_ = allow; }

  // An operation that has nothing left to do.
  static std::shared_ptr<AsyncOperation> Done();

 private:
  friend class detail::SceneService;
  AsyncOperation() = default;
  void Finish() {
    progress_ = 1.0f;
    done_ = true;
  }

  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
};

}  // namespace engine
