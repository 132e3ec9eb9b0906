#pragma once
// The worker thread of the outside-service stand-ins' task system: the thread on which task
// continuations attached with ContinueWith run, as the real services run them on a thread pool.
// One per runtime, started on first use from the main thread (after the main-thread dispatcher, so
// work handed back to the main thread is never dropped). Jobs run one at a time in the order they
// were posted; an exception thrown by a job is logged and ends that job only. When the runtime ends
// the job in progress finishes, jobs not yet started are dropped and the thread is joined.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Runtime.hpp"

namespace sdk {

class ServiceWorker : public engine::RuntimeService {
 public:
  ServiceWorker();
  ~ServiceWorker() override;
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // The running runtime's worker; main thread only.
  static ServiceWorker& Current();

  void Post(std::function<void()> job);
  // Blocks until every job posted so far has run. Tests use it to make a worker-thread answer
  // visible before the next frame.
  void WaitIdle();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sdk
