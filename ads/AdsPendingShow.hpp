#pragma once
// The one full-screen show that the facade has handed to a network and that has not ended yet. It is
// set in the caller's frame, the moment a request has passed its gates, so a second request in the
// same frame (a double tap, two popups) already finds it and is refused; the status bus, whose
// reports arrive a frame later, is not consulted for this.
//
// A request ends at the first final event its callback receives (ShowFailed, ShowNotAvailable,
// LoadNotAvaiable, LoadTimeOut, ShowNoInternet, ShowNotTime, Exception, Cancel, Close, or a second Show,
// which is a close before the reward), or, once its ad is on screen, at the Close or ShowFailed that
// the format on screen reports to the status bus (after ShowSuccess the adapter no longer calls back).
// A network that takes a request and never answers would hold every later request off for the run,
// so a request whose ad has not come on screen within kAnswerTimeOutSeconds of real time is given up
// with a warning.
#include <cstdint>

#include "ads/AdsTypes.hpp"

class AdsPendingShow {
 public:
  static constexpr double kAnswerTimeOutSeconds = 10.0;

  // True while a request waits for its network or its ad is on screen.
  static bool IsPending();
  // Starts a request and returns the callback to hand to the network in place of the caller's: it
  // moves the request on, then forwards every event to `onResult`.
  static AdResultCallback Begin(AdType requested, AdResultCallback onResult);
  // A full-screen status as the status bus applies it.
  static void OnStatus(AdType type, AdEvent event);

 private:
  static void OnResult(std::uint64_t request, AdEvent event, AdType type);
  static void End();

};
