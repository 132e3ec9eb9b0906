#pragma once
// What the mission popups ask of the ads layer beyond interstitials: a rewarded video and how it
// ended. The ads layer implements it and the composition root wires it (framework/Wiring.hpp).
// Unwired, no video is shown and no outcome is reported.
#include <functional>
#include <string>

class RewardedVideo {
 public:
  enum class Outcome { Success, NoInternet, NotAvailable, Other };

  virtual ~RewardedVideo() = default;
  // `onResult` may run several times for one request (once per status the ad reports).
  virtual void Show(std::function<void(Outcome)> onResult, const std::string& placementName,
                    const std::string& itemName) = 0;
};
