#pragma once
// Runs work on the main thread. Any thread may queue an action or a routine; once per frame, at frame
// start, the queue is drained in the order the work was queued. Work queued during a drain (by a
// queued action, say) waits for the next frame, so "the next pass" always means the next frame. An
// exception thrown by an action is logged and ends that action only. Routines are started on a
// hidden persistent object, "MainThreadDispatcher", so they outlive whichever object queued them.
//
// The dispatcher belongs to the running runtime and starts on first use from the main thread.
// Main-thread code that starts threads which queue work calls Initialize() before starting them
// (BackgroundWorker and WebRequest do); work queued from another thread while no dispatcher runs is
// dropped with an error. Queued work that has not run when the runtime ends is dropped.
#include <functional>

#include "engine/core/Routine.hpp"

namespace engine {

class MainThreadDispatcher {
 public:
  // Main thread only.
  static void Initialize();
  static void Enqueue(std::function<void()> action);
  // The routine's body runs on the main thread only, from its start.
  static void Enqueue(Routine routine);
  static bool isRunning();
};

}  // namespace engine
