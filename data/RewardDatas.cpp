#include "data/RewardDatas.hpp"

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/math/Mathf.hpp"

RewardDatas::Data RewardDatas::GetReward(std::int32_t order) {
  GameConfig* config = DataManager::GameConfig();
  const std::int32_t level = config ? config->rewardLevel() : GameConfig{}.rewardLevel();
  Data reward;
  if (order == 0) {
    reward.value = level;
    return reward;
  }
  // In single precision, as the table was tuned: 15 × 0.3 is 4.5 and pays 4.
  const float share = order == 1 ? 0.6f : order == 2 ? 0.4f : 0.3f;
  reward.value = engine::Mathf::RoundToInt(static_cast<float>(level) * share);
  return reward;
}
