#pragma once
// What the end of a mission asks of the ads layer: interstitials that report how they ended, and
// the medium rectangle beside the result screen, placed by the banner settings. The ads layer
// implements it and the composition root wires it (framework/Wiring.hpp). Unwired, no ad is asked
// for and no outcome is reported.
#include <functional>
#include <string>

class EndScreenAds {
 public:
  enum class Outcome { Success, NoInternet, NotAvailable, Closed, Other };
  // Where the banner network shows its banner; None when no banner network is set.
  enum class BannerSpot { None, TopCenter, BottomCenter, Elsewhere };

  virtual ~EndScreenAds() = default;
  // `onResult` may run several times for one request (once per status the ad reports);
  // `rewardedFormat` when a rewarded format served the request.
  virtual void ShowInterstitial(std::function<void(Outcome, bool rewardedFormat)> onResult,
                                const std::string& placementName, const std::string& itemName, bool forceToShow) = 0;
  // False when the settings name no rectangle network.
  virtual bool MrecEnabled() = 0;
  virtual BannerSpot Banner() = 0;
  // The rectangle anchored at the left centre of the screen, moved by the offset (pixels).
  virtual void ShowMrecLeftCenter(int offsetX, int offsetY) = 0;
  virtual void HideMrec() = 0;
};
