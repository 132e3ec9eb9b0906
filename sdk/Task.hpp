#pragma once
// The asynchronous results of the outside-service stand-ins, shaped as the game's code expects of
// the real services' tasks. A task runs until its TaskSource ends it: with a result, cancelled, or
// faulted with an AggregateError. Continuations run once the task has ended, each exactly once:
// ContinueWith on the service worker thread (sdk::ServiceWorker), ContinueWithOnMainThread on the
// main thread through the dispatcher, at the next frame start. A continuation attached after the end
// is scheduled at once. An empty task (default constructed) stands for a call that handed back none.
//
// Ending a task and attaching continuations happen on the main thread; a task's state may be read
// from any thread.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/threading/MainThreadDispatcher.hpp"
#include "sdk/ServiceException.hpp"
#include "sdk/ServiceWorker.hpp"

namespace sdk {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

template <class T>
class TaskSource;

template <class T = std::monostate>
class Task {
 public:
  using Continuation = std::function<void(const Task&)>;

  Task() = default;
  explicit operator bool() const { return state_ != nullptr; }

  TaskStatus Status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  // Ended in any way.
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  // The result of a task that ran to completion; a default value otherwise.
  T Result() const {
    std::lock_guard lock(state_->mutex);
    return state_->result;
  }
  // The fault of a faulted task; none otherwise.
  std::shared_ptr<const AggregateError> Exception() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

  void ContinueWith(Continuation next) const { Attach(std::move(next), false); }
  void ContinueWithOnMainThread(Continuation next) const { Attach(std::move(next), true); }

 private:
  friend class TaskSource<T>;
  struct Pending {
    Continuation next;
    bool onMainThread;
  };
  struct State {
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    T result{};
    std::shared_ptr<const AggregateError> error;
    std::vector<Pending> pending;
  };

  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void Attach(Continuation next, bool onMainThread) const {
    if (!next) return;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status == TaskStatus::Running) {
        state_->pending.push_back({std::move(next), onMainThread});
        return;
      }
    }
    Schedule(*this, std::move(next), onMainThread);
  }

  static void Schedule(const Task& task, Continuation next, bool onMainThread) {
    auto run = [task, next = std::move(next)] { next(task); };
    if (onMainThread)
      engine::MainThreadDispatcher::Enqueue(std::move(run));
    else
      ServiceWorker::Current().Post(std::move(run));
  }

  std::shared_ptr<State> state_;
};

// The producing side of a task: the stand-in ends its task through it, once.
template <class T = std::monostate>
class TaskSource {
 public:
  TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}

  Task<T> task() const { return Task<T>(state_); }
  bool ended() const { return task().IsCompleted(); }

  void SetResult(T value) {
    End(TaskStatus::RanToCompletion, [&](auto& s) { s.result = std::move(value); });
  }
  void SetCanceled() {
    End(TaskStatus::Canceled, [](auto&) {});
  }
  void SetException(AggregateError error) {
    End(TaskStatus::Faulted, [&](auto& s) { s.error = std::make_shared<const AggregateError>(std::move(error)); });
  }

 private:
  template <class F>
  void End(TaskStatus status, F fill) {
    std::vector<typename Task<T>::Pending> pending;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status != TaskStatus::Running) return;
      fill(*state_);
      state_->status = status;
      pending.swap(state_->pending);
    }
    const Task<T> done(state_);
    for (auto& p : pending) Task<T>::Schedule(done, std::move(p.next), p.onMainThread);
  }

  std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace sdk
