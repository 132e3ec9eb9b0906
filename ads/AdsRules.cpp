/*
 * Computes the ad gates' numbers from the arguments alone; nothing is stored between calls.
 */
#include "ads/AdsRules.hpp"

#include <algorithm>
#include <cmath>

#include "data/SaturatedMath.hpp"
#include "engine/core/Clock.hpp"

float AdsRules::TimeThreshold(float timePlayToShowAd, float timePlayToShowAdReduce, std::int64_t adTotal) {
  // A negative total counts as 0 ads.
  const float steps = static_cast<float>(std::clamp<std::int64_t>(adTotal, 0, 2));
  return timePlayToShowAd + timePlayToShowAdReduce * steps;
}

double AdsRules::SecondsBetween(std::int64_t fromTicks, std::int64_t toTicks) {
  return static_cast<double>(toTicks - fromTicks) / static_cast<double>(engine::Clock::TicksPerSecond);
}

// Floors before saturating, so -0.5 becomes -1.
std::int32_t AdsRules::WholeSeconds(double seconds) { return SaturateRealToInt32(std::floor(seconds)); }

// The added 1 keeps the divisor above zero before any reward: 5 interstitials give 5.001, which
// reaches a ratio of 5; after one reward 2.5005 does not.
double AdsRules::RatioQuotient(std::int32_t totalInterSuccess, std::int32_t totalRewardSuccess) {
  return (static_cast<double>(totalInterSuccess) + 0.001) / (static_cast<double>(totalRewardSuccess) + 1.0);
}

bool AdsRules::RatioConverts(double quotient, float ratioInterPerReward) {
  return ratioInterPerReward > 0.0f && quotient >= static_cast<double>(ratioInterPerReward);
}
