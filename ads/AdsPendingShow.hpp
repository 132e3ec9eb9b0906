#pragma once
// The one full-screen show that the facade has handed to a network and that has not ended yet. It is
// set in the caller's frame, the moment a request has passed its gates, so a second request in the
// same frame (a double tap, two popups) already finds it and is refused; the status bus, whose
// reports arrive a frame later, is not consulted for this.
//
// The caller hears at most one Show and then exactly one final event: ShowSuccess, or one of
// ShowFailed, ShowNotAvailable, LoadNotAvaiable, LoadTimeOut, ShowNoInternet, ShowNotTime, Exception,
// Cancel, Close. Whatever a network tells the request after that is dropped with a warning.
//
// A request ends at the first final event other than ShowSuccess that its callback receives, or, once its ad is on screen, at the Close or ShowFailed that
// the unit showing it reports to the status bus (after ShowSuccess the adapter no longer calls back).
// That unit is the first full-screen unit that reports Show on the bus after the request's own
// ShowRequest, whatever format the caller is told: a rewarded interstitial tells its caller Reward
// and closes as RewardInter. Statuses queued before the request's ShowRequest belong to earlier shows.
// A network that takes a request and never answers would hold every later request off for the run,
// so a request whose ad has not come on screen within kAnswerTimeOutSeconds of real time, or whose ad
// has not closed within kOnScreenTimeOutSeconds of coming on screen, is given up with a warning: its
// caller, when still waiting, hears ShowNotAvailable (nothing came on screen) or Close (the game is
// resumed too, as the missing close would have done).
//
// The facade's ShowRequests are marked with their request on the bus, so they can be told from a
// ShowRequest that a unit reports itself (AdsUnitsOnScreen).
#include <cstdint>

#include "ads/AdsTypes.hpp"

class AdsPendingShow {
 public:
  static constexpr double kAnswerTimeOutSeconds = 10.0;
  static constexpr double kOnScreenTimeOutSeconds = 180.0;

  // True while a request waits for its network or its ad is on screen.
  static bool IsPending();
  // The pending request, 0 when none; the mark of the facade's ShowRequest on the bus.
  static std::uint64_t Current();
  // Starts a request for `format` (Inter or Reward) and returns the callback to hand to the network in
  // place of the caller's: it moves the request on, then forwards the caller's events to `onResult`.
  static AdResultCallback Begin(AdResultCallback onResult, AdType format);
  // A full-screen status as the status bus applies it; `request` marks a facade's ShowRequest (0 for
  // every status a unit reports).
  static void OnStatus(AdMediation mediation, AdType type, AdEvent event, std::uint64_t request);

 private:
  static void OnResult(std::uint64_t request, AdEvent event);
  static void MarkShown();
  static void End();
  static void GiveUp(const char* why);
};
