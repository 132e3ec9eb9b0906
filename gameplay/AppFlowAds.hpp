#pragma once
// What the app flow asks of the ads layer: whether the start-up splash still shows, and the
// interstitial at the start of every play. The ads layer implements it and the composition root
// wires it (framework/Wiring.hpp). Unwired, there is no splash to wait for and no ad is asked for.
#include <functional>
#include <string>

class AppFlowAds {
 public:
  virtual ~AppFlowAds() = default;
  // True from the start of the run until the start-up sequence of the first scene ends.
  virtual bool SplashIsShowing() = 0;
  // Asks for an interstitial; `forceToShow` skips the level and time gates. `onRewardedShow` runs on
  // every successful show by a rewarded format (the request was served by one), possibly more than
  // once.
  virtual void ShowInterstitial(std::function<void()> onRewardedShow, const std::string& placementName,
                                const std::string& itemName, bool forceToShow) = 0;
};
