#pragma once
// Routines: multi-frame sequences written as C++20 coroutines and run by the runtime on behalf of a
// MonoBehaviour. A routine runs at once up to its first wait, then resumes when the wait is over:
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds{0.5f};   // game time: stalls at time scale 0
//     co_await engine::NextFrame{};
//     co_await OtherRoutine();                 // runs the nested routine to its end
//   }
//
// A routine stops when its owner's object is deactivated or destroyed, or by StopCoroutine.
// Capture nothing by reference in a lambda routine that may outlive the caller's frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

class Routine;

// A started routine, as StartCoroutine returns it; it can be stopped or awaited by another routine.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(Coroutine, Coroutine) = default;

 private:
  std::uint64_t id_ = 0;
};

namespace detail {
struct RoutineWait {
  struct Nested {
    std::coroutine_handle<> child;
  };
  struct Started {
    std::uint64_t id;
  };
  struct Seconds {
    double until;
  };
  struct Realtime {
    double until;
  };
  std::variant<NextFrame, WaitForEndOfFrame, WaitForFixedUpdate, Seconds, Realtime, WaitUntil, WaitWhile,
               Nested, Started>
      kind;
  int frame = 0;  // frame in which the wait began
};

// Time sources for waits, resolved through the current runtime.
double RoutineGameTime();
double RoutineRealTime();
int RoutineFrame();
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame w) { return Set(w); }
    std::suspend_always await_transform(WaitForEndOfFrame w) { return Set(w); }
    std::suspend_always await_transform(WaitForFixedUpdate w) { return Set(w); }
    std::suspend_always await_transform(WaitForSeconds w) {
      return Set(detail::RoutineWait::Seconds{detail::RoutineGameTime() + w.seconds});
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      return Set(detail::RoutineWait::Realtime{detail::RoutineRealTime() + w.seconds});
    }
    std::suspend_always await_transform(WaitUntil w) { return Set(std::move(w)); }
    std::suspend_always await_transform(WaitWhile w) { return Set(std::move(w)); }
    std::suspend_always await_transform(Routine&& child) {
      return Set(detail::RoutineWait::Nested{child.Release()});
    }
    std::suspend_always await_transform(Routine& child) { return await_transform(std::move(child)); }
    std::suspend_always await_transform(Coroutine started) {
      return Set(detail::RoutineWait::Started{started.id()});
    }

   private:
    template <class W>
    std::suspend_always Set(W w) {
      wait.kind = std::move(w);
      wait.frame = detail::RoutineFrame();
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the scheduler.
  std::coroutine_handle<> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
