/*
 * Runs queued jobs on one lazily started thread. Post fills the queue and Loop empties it, running
 * each job outside the lock so that posting never waits for a job. `mutex_` guards the queue and
 * both flags.
 */
#include "engine/threading/WorkerThread.hpp"

#include "engine/core/Log.hpp"

namespace engine {

WorkerThread::WorkerThread(std::string jobKind) : jobKind_(std::move(jobKind)) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Not joinable when no job was ever posted.
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> job, std::function<void()> then) {
  if (!job && !then) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(job), std::move(then)});
    // Started under the lock, so concurrent first posts create one thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void WorkerThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void WorkerThread::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Set in the same locked step as the pop, so WaitIdle cannot mistake a running job for
      // idleness.
      busy_ = true;
    }
    if (job.work) RunLogged(job.work);
    if (job.then) RunLogged(job.then);
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    idle_.notify_all();
  }
  idle_.notify_all();
}

void WorkerThread::RunLogged(const std::function<void()>& step) const {
  // An exception leaving the thread function would terminate the process.
  try {
    step();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::Write(LogType::Exception, "unknown exception in " + jobKind_);
  }
}

}  // namespace engine
