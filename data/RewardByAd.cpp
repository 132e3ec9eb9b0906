#include "data/RewardByAd.hpp"

#include <algorithm>
#include <cmath>

#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/math/Saturate.hpp"

std::int32_t SoftCurrencyForRewardedAd(std::int32_t rewardByAd, float rewardLevelScale, std::int64_t adTotal) {
  const float raw = (static_cast<float>(adTotal) * rewardLevelScale + 1.0f) * static_cast<float>(rewardByAd);
  const std::int64_t floored = engine::SaturateRealToInt32(std::floor(static_cast<double>(raw)));
  const std::int64_t base = rewardByAd;
  const std::int64_t low = std::min(base, 5 * base);
  const std::int64_t high = std::max(base, 5 * base);
  const std::int64_t amount = std::clamp(floored, low, high);
  return engine::SaturateInt32(amount);
}

std::int32_t SoftCurrencyForRewardedAd(GameConfig* config, const UserData* profile) {
  constexpr std::int32_t kNewPlayerAmount = 500;
  if (!config || !profile) return kNewPlayerAmount;
  return SoftCurrencyForRewardedAd(config->rewardByAd(), config->rewardLevelScale(), profile->adTotal());
}
