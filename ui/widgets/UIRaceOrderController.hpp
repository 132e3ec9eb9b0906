#pragma once
// The list of racers by place: one row per car, built from the racing manager's first order of a
// race, each row then following its own car. A new field of racers (the next race in the same
// scene) builds the list again; rows are made from the template on demand and reused.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerStatistics;
class UIRaceOrderItem;
namespace engine {
class Prefab;
}

class UIRaceOrderController : public engine::MonoBehaviour {
 public:
  const engine::Prefab* itemPrefab = nullptr;  // the template row, a UIRaceOrderItem at its root
  std::vector<engine::Ref<UIRaceOrderItem>> items;
  std::vector<int> cacheOrder;
  bool isSetup = false;
  float duration = 0.2f;

  void OnEnable() override;
  void OnDisable() override;

  void OnOrderChanged(const std::vector<PlayerStatistics*>& statistics);

 private:
  void Setup(const std::vector<PlayerStatistics*>& statistics);
  // True when the rows follow exactly these cars.
  bool Follows(const std::vector<PlayerStatistics*>& statistics) const;
};
