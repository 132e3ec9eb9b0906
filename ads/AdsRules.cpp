#include "ads/AdsRules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.hpp"

namespace {

// Float to 32-bit integer, saturating, NaN as 0.
std::int32_t SaturateToInt32(double value) {
  if (!(value == value)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

}  // namespace

float AdsRules::TimeThreshold(float timePlayToShowAd, float timePlayToShowAdReduce, std::int64_t adTotal) {
  const float steps = static_cast<float>(std::clamp<std::int64_t>(adTotal, 0, 2));
  return timePlayToShowAd + timePlayToShowAdReduce * steps;
}

double AdsRules::SecondsBetween(std::int64_t fromTicks, std::int64_t toTicks) {
  return static_cast<double>(toTicks - fromTicks) / static_cast<double>(engine::Clock::TicksPerSecond);
}

std::int32_t AdsRules::WholeSeconds(double seconds) { return SaturateToInt32(std::floor(seconds)); }

double AdsRules::RatioQuotient(std::int32_t totalInterSuccess, std::int32_t totalRewardSuccess) {
  return (static_cast<double>(totalInterSuccess) + 0.001) / (static_cast<double>(totalRewardSuccess) + 1.0);
}

bool AdsRules::RatioConverts(double quotient, float ratioInterPerReward) {
  return ratioInterPerReward > 0.0f && quotient >= static_cast<double>(ratioInterPerReward);
}

std::int32_t AdsRules::RewardAmount(std::int32_t rewardByAd, float rewardLevelScale, std::int64_t adTotal) {
  const float n = static_cast<float>(adTotal);
  const float raw = (n * rewardLevelScale + 1.0f) * static_cast<float>(rewardByAd);
  const std::int64_t amount = SaturateToInt32(std::floor(static_cast<double>(raw)));
  const std::int64_t base = rewardByAd;
  const std::int64_t low = std::min(base, 5 * base);
  const std::int64_t high = std::max(base, 5 * base);
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::clamp(amount, low, high),
                                                          std::numeric_limits<std::int32_t>::max()));
}
