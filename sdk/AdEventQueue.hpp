#pragma once
// When and where an ad network stand-in raises its events. An event is due after a delay of real
// (unscaled) time, so a game paused under a full-screen ad does not hold it up. When it is due, its
// preparation runs on the main thread at a frame start (the network changes its own state and takes
// the handlers registered at that moment); what the preparation returns is then raised at once on
// the main thread, or posted to the stand-ins' worker thread (sdk::ServiceWorker), as a real SDK
// raises events from threads of its own. Owned by one stand-in of the running runtime; main thread
// only.
#include <functional>

#include "sdk/AdNetworkScript.hpp"
#include "sdk/DueAnswers.hpp"

namespace sdk {

class AdEventQueue {
 public:
  using Raise = std::function<void()>;
  // `prepare` may return an empty raise: the event is not raised after all.
  void Schedule(float delaySeconds, CallbackThread thread, std::function<Raise()> prepare);

 private:
  DueAnswers answers_;
};

}  // namespace sdk
