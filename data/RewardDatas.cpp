/*
 * Answers two separate reward queries: by id from the designer table, and by finishing place from
 * the configured level reward, without touching the table. The table loads on first use, and its
 * lookup is built at the first query by id.
 */
#include "data/RewardDatas.hpp"

#include <memory>
#include <optional>

#include "data/CatalogueJson.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/math/Mathf.hpp"

namespace {

struct Loaded {
  std::unique_ptr<RewardDatas> table;
};

}  // namespace

RewardDatas* RewardDatas::instance() {
  Loaded& loaded = engine::PerRuntime<Loaded>::Get();
  // A failed load leaves this empty, so the next call tries again.
  if (!loaded.table) {
    if (std::optional<RewardDatas> table = CatalogueJson::Load<RewardDatas>(kResourcePath))
      loaded.table = std::make_unique<RewardDatas>(std::move(*table));
  }
  return loaded.table.get();
}

void RewardDatas::Init() {
  dataDic.clear();
  for (const Data& data : datas) dataDic.emplace(data.id, data);  // keeps the first of an id
  isInit = true;
}

RewardDatas::Data RewardDatas::GetReward(const std::string& id) {
  RewardDatas* table = instance();
  if (!table) return {};
  if (!table->isInit) table->Init();
  const auto found = table->dataDic.find(id);
  return found == table->dataDic.end() ? Data{} : found->second;
}

RewardDatas::Data RewardDatas::GetReward(std::int32_t order) {
  GameConfig* config = DataManager::GameConfig();
  // Without a live configuration, a default-constructed one supplies the level reward.
  const std::int32_t level = config ? config->rewardLevel() : GameConfig{}.rewardLevel();
  Data reward;
  if (order == 0) {
    reward.value = level;
    return reward;
  }
  // In single precision, as the table was tuned: 15 × 0.3 is 4.5 and pays 4.
  const float share = order == 1 ? 0.6f : order == 2 ? 0.4f : 0.3f;
  // A level reward of 100 pays 60 for order 1, 40 for order 2 and 30 for the rest.
  reward.value = engine::Mathf::RoundToInt(static_cast<float>(level) * share);
  return reward;
}
