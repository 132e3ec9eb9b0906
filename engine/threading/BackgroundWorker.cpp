#include "engine/threading/BackgroundWorker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"

namespace engine {

namespace {
class WorkerService : public RuntimeService {
 public:
  // The dispatcher starts first, so it outlives the thread that hands completions to it.
  WorkerService() { MainThreadDispatcher::Initialize(); }
  ~WorkerService() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(std::function<void()> job, std::function<void()> onDone) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back({std::move(job), std::move(onDone)});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
  }

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> onDone;
  };

  void Loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      try {
        if (job.work) job.work();
      } catch (const std::exception& e) {
        Debug::LogException(e);
      } catch (...) {
        Debug::Write(LogType::Exception, "unknown exception in a background job");
      }
      if (job.onDone) MainThreadDispatcher::Enqueue(std::move(job.onDone));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stop_ = false;
  std::thread thread_;
};
}  // namespace

void BackgroundWorker::Run(std::function<void()> job, std::function<void()> onDone) {
  Runtime::Current().Service<WorkerService>().Add(std::move(job), std::move(onDone));
}

}  // namespace engine
