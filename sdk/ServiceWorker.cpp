#include "sdk/ServiceWorker.hpp"

#include "engine/core/Log.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"

namespace sdk {

ServiceWorker::ServiceWorker() { engine::MainThreadDispatcher::Initialize(); }

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

ServiceWorker& ServiceWorker::Current() { return engine::Runtime::Current().Service<ServiceWorker>(); }

void ServiceWorker::Post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void ServiceWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void ServiceWorker::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    try {
      job();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::Write(engine::LogType::Exception, "unknown exception in a service task continuation");
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace sdk
