/*
 * Turns an ad count into a payout. The second overload takes the inputs from configuration and
 * profile, the first does the arithmetic and keeps the result in bounds.
 */
#include "data/RewardByAd.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameConfig.hpp"
#include "data/SaturatedMath.hpp"
#include "data/UserData.hpp"

std::int32_t SoftCurrencyForRewardedAd(std::int32_t rewardByAd, float rewardLevelScale, std::int64_t adTotal) {
  const float raw = (static_cast<float>(adTotal) * rewardLevelScale + 1.0f) * static_cast<float>(rewardByAd);
  const std::int64_t floored = SaturateRealToInt32(std::floor(static_cast<double>(raw)));
  // Widened to 64 bits so that 5 × base cannot overflow.
  const std::int64_t base = rewardByAd;
  // Clamping needs low <= high, which min and max also give for a negative base: -100 yields -500
  // to -100.
  const std::int64_t low = std::min(base, 5 * base);
  const std::int64_t high = std::max(base, 5 * base);
  const std::int64_t amount = std::clamp(floored, low, high);
  return static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SoftCurrencyForRewardedAd(GameConfig* config, const UserData* profile) {
  constexpr std::int32_t kNewPlayerAmount = 500;
  if (!config || !profile) return kNewPlayerAmount;
  return SoftCurrencyForRewardedAd(config->rewardByAd(), config->rewardLevelScale(), profile->adTotal());
}
