#pragma once
// A network's event handler that does its work on the main thread. Networks raise their events where
// they please (the IronSource SDK on its own threads); an adapter's state, the caller's callbacks,
// routines and invocations belong to the main thread. Raised there, the work runs at once; raised on
// another thread, it is queued to the main-thread dispatcher with copies of the event's arguments and
// runs at its next pass. Work whose adapter has been destroyed in the meantime is dropped.
//
// Make the handler on the main thread (the adapter's liveness is taken there).
#include <functional>
#include <type_traits>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"

template <class... Args>
std::function<void(const Args&...)> OnMainThread(engine::MonoBehaviour* adapter,
                                                 std::type_identity_t<std::function<void(const Args&...)>> work) {
  return [life = engine::Ref<engine::MonoBehaviour>(adapter), work = std::move(work)](const Args&... args) {
    if (engine::Runtime::IsMainThread()) {
      if (life) work(args...);
      return;
    }
    engine::MainThreadDispatcher::Enqueue([life, work, args...] {
      if (life) work(args...);
    });
  };
}
