#include "engine/threading/BackgroundWorker.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "engine/threading/WorkerThread.hpp"

namespace engine {

namespace {
class WorkerService : public RuntimeService {
 public:
  // The dispatcher starts first, so it outlives the thread that hands completions to it.
  WorkerService() { MainThreadDispatcher::Initialize(); }

  void Add(std::function<void()> job, std::function<void()> onDone) {
    if (!onDone) return thread_.Post(std::move(job));
    thread_.Post(std::move(job), [onDone = std::move(onDone)]() mutable {
      MainThreadDispatcher::Enqueue(std::move(onDone));
    });
  }

 private:
  WorkerThread thread_{"a background job"};
};
}  // namespace

void BackgroundWorker::Run(std::function<void()> job, std::function<void()> onDone) {
  Runtime::Current().Service<WorkerService>().Add(std::move(job), std::move(onDone));
}

}  // namespace engine
