#pragma once
// How a game layer calls operations of a layer above it. The lower layer owns an interface for what
// it calls (the notice toast, the message box, the data hub); the upper layer implements it; the
// composition root (content's RegisterDefaultContent) wires one implementation per interface into the
// running runtime. A new runtime starts unwired, so nothing leaks from one game into the next.
//
//   if (MessageBox* box = Wiring<MessageBox>::Get()) box->Show(...);
//
// Unwired, Get() is none and the caller falls back as its interface says.
#include <memory>

#include "engine/core/Runtime.hpp"

template <class Interface>
class Wiring : public engine::RuntimeService {
 public:
  static Interface* Get() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Service<Wiring>().implementation_.get();
  }
  // Replaces the implementation wired into the running runtime.
  static void Wire(std::unique_ptr<Interface> implementation) {
    engine::Runtime::Current().Service<Wiring>().implementation_ = std::move(implementation);
  }

 private:
  std::unique_ptr<Interface> implementation_;
};
