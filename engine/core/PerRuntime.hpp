#pragma once
// The static state of a class, kept in the running runtime: the class declares one `State` struct
// whose member initialisers are the starting values and reaches it through PerRuntime<State>. Every
// runtime makes its own on first use and destroys it with its services, so a new runtime starts the
// class afresh and nothing is ever reset by hand.
#include "engine/core/Runtime.hpp"

namespace engine {

template <class State>
class PerRuntime final : public RuntimeService {
 public:
  // The running runtime's state; throws when no runtime runs.
  static State& Get() { return Runtime::Current().Service<PerRuntime>().state_; }
  // The running runtime's state, or none while no runtime runs (records read and written by tools).
  static State* Find() { return Runtime::HasCurrent() ? &Get() : nullptr; }
  // The running runtime's state when it has already been made, or none: never makes it, so it is
  // safe while the runtime's services are being destroyed.
  static State* FindMade() {
    PerRuntime* service = Runtime::HasCurrent() ? Runtime::Current().FindService<PerRuntime>() : nullptr;
    return service ? &service->state_ : nullptr;
  }
  // The running runtime's state, or the starting values while no runtime runs.
  static const State& Peek() {
    static const State kStart{};
    const State* running = Find();
    return running ? *running : kStart;
  }

 private:
  State state_;
};

}  // namespace engine
