#pragma once
// One thread that runs posted jobs one at a time, in the order they were posted. The thread starts
// with the first job. An exception thrown by a job is logged and ends that job only; the job's
// `then` step (when given) runs after it on the same thread either way. On destruction
// the job in progress finishes, jobs not yet started are dropped and the thread is joined.
// Owned by a runtime service (the background worker, the service stand-ins' task worker).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WorkerThread {
 public:
  // `jobKind` names the jobs in the log line of an unknown exception ("a background job").
  explicit WorkerThread(std::string jobKind);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Any thread.
  void Post(std::function<void()> job, std::function<void()> then = {});
  // Blocks until every job posted so far has run (or the worker is stopping).
  void WaitIdle();

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> then;
  };

  void Loop();
  void RunLogged(const std::function<void()>& step) const;

  const std::string jobKind_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
