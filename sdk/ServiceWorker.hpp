#pragma once
// The worker thread of the outside-service stand-ins' task system: the thread on which task
// continuations attached with ContinueWith run, as the real services run them on a thread pool.
// One per runtime, started on first use from the main thread (after the main-thread dispatcher, so
// work handed back to the main thread is never dropped). Jobs run one at a time in the order they
// were posted; an exception thrown by a job is logged and ends that job only. When the runtime ends
// the job in progress finishes, jobs not yet started are dropped and the thread is joined.
#include <functional>

#include "engine/core/Runtime.hpp"
#include "engine/threading/WorkerThread.hpp"

namespace sdk {

class ServiceWorker : public engine::RuntimeService {
 public:
  ServiceWorker();

  // The running runtime's worker; main thread only.
  static ServiceWorker& Current();

  void Post(std::function<void()> job) { thread_.Post(std::move(job)); }
  // Blocks until every job posted so far has run. Tests use it to make a worker-thread answer
  // visible before the next frame.
  void WaitIdle() { thread_.WaitIdle(); }

 private:
  engine::WorkerThread thread_{"a service task continuation"};
};

}  // namespace sdk
