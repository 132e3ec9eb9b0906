#pragma once
// Which full-screen ad units are showing an ad, about to show one, or have just closed one, kept per
// unit (network and format) from the statuses the bus applies. The gates read this rather than the
// last status on the bus, so another unit's status (a background load, the start-up's clean-up)
// neither reopens them while an ad is up nor keeps them shut after it.
//
// Per unit: its own ShowRequest (an app-open or opening ad about to show) marks it as about to show;
// Show, and ShowSuccess while the unit is about to show or on screen, as on screen (a success after
// the close, a late reward, changes nothing); Close as just closed; any other status of the unit clears it.
// The facade's ShowRequests are not the unit's: the facade's pending request holds the gates for
// them (AdsPendingShow). A unit that goes quiet is given up with a warning once its state is older
// than its time-out, so no sequence of statuses can hold every later ad off for the run.
#include "ads/AdsTypes.hpp"

class AdsUnitsOnScreen {
 public:
  // Real seconds a unit may stay about to show, or just closed, without a further status.
  static constexpr double kAnswerTimeOutSeconds = 10.0;
  // Real seconds an ad may stay on screen without its close.
  static constexpr double kOnScreenTimeOutSeconds = 180.0;

  // A full-screen status as the bus applies it; `facadeRequest` marks the facade's own ShowRequest.
  static void OnStatus(AdMediation mediation, AdType type, AdEvent event, bool facadeRequest);
  // Some unit is about to show or has an ad on screen.
  static bool Showing();
  // Some unit has closed its ad and reported nothing since (normally its next load comes at once).
  static bool JustClosed();
};
