#pragma once
// One background thread per runtime for jobs that must not hold up the frame. Jobs run one at a time
// in the order they were queued; a job's completion runs on the main thread, through the dispatcher,
// at the first frame start after the job ended. An exception thrown by a job is logged and its
// completion still runs. When the runtime ends, the job in progress is finished, jobs not yet
// started are dropped and the thread is joined; completions not yet run are dropped.
#include <functional>

namespace engine {

class BackgroundWorker {
 public:
  // Main thread only. `job` runs on the worker thread, `onDone` (when given) on the main thread.
  static void Run(std::function<void()> job, std::function<void()> onDone = {});
};

}  // namespace engine
