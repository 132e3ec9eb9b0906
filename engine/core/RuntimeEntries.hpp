#pragma once
// Private to the runtime's sources: the records of running routines and pending invocations, kept
// here so that the frame loop, destruction and the routine scheduler can live in separate files.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// The points of a frame at which waiting routines are looked at.
enum class RoutinePass { Update, Fixed, EndOfFrame };

struct Runtime::RoutineEntry {
  std::uint64_t id;
  Ref<MonoBehaviour> owner;
  const MonoBehaviour* ownerRaw;
  std::vector<std::coroutine_handle<>> stack;  // nested routines, innermost last
  bool stopped = false;
  bool running = false;

  void DestroyFrames() {
    while (!stack.empty()) {
      stack.back().destroy();
      stack.pop_back();
    }
  }
};

struct Runtime::InvokeEntry {
  const MonoBehaviour* ownerRaw;
  Ref<MonoBehaviour> owner;
  std::string name;
  double due;
  float rate;  // <= 0 for a one-shot invocation
  std::function<void()> action;
  bool cancelled = false;
};

}  // namespace engine
