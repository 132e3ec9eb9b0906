/*
 * Wraps the caller's preparation in a due answer, so the thread choice applies to the returned
 * raise alone, never to the preparation.
 */
#include "sdk/AdEventQueue.hpp"

#include <utility>

#include "sdk/ServiceWorker.hpp"

namespace sdk {

void AdEventQueue::Schedule(float delaySeconds, CallbackThread thread, std::function<Raise()> prepare) {
  answers_.Schedule(delaySeconds, [thread, prepare = std::move(prepare)] {
    Raise raise = prepare();
    if (!raise) return;
    if (thread == CallbackThread::Main) return raise();
    ServiceWorker::Current().Post(std::move(raise));
  });
}

}  // namespace sdk
