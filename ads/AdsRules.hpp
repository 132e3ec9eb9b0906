#pragma once
// The arithmetic of the ad gates, apart from the facade's state so each rule reads (and is tested)
// on its own. The rewarded-ad amount is the data hub's rule (data/RewardByAd.hpp).
#include <cstdint>

class AdsRules {
 public:
  // Seconds of play between two full-screen ads: base + reduce × min(ads watched, 2), in single
  // precision (15 and 10 give 15, 25 and 35 s after 0, 1 and 2 or more ads).
  static float TimeThreshold(float timePlayToShowAd, float timePlayToShowAdReduce, std::int64_t adTotal);

  // Seconds from one calendar time to another (engine::Clock ticks), and the same rounded down to
  // whole seconds (saturated to the 32-bit range).
  static double SecondsBetween(std::int64_t fromTicks, std::int64_t toTicks);
  static std::int32_t WholeSeconds(double seconds);

  // The interstitial-per-reward ratio: (interstitial-like successes + 0.001) / (rewarded successes
  // + 1) in double precision; the request converts to a rewarded one when the ratio is above 0 and
  // the quotient reaches it.
  static double RatioQuotient(std::int32_t totalInterSuccess, std::int32_t totalRewardSuccess);
  static bool RatioConverts(double quotient, float ratioInterPerReward);
};
