/*
 * Keeps a list of rows matched to the cars in a race. While enabled it receives each new order,
 * and Follows decides whether the rows already cover those cars. If not, Setup hands car i to row
 * i; otherwise the rows move themselves.
 */
#include "ui/widgets/UIRaceOrderController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/resources/Prefab.hpp"
#include "gameplay/RacingManager.hpp"
#include "ui/widgets/UIRaceOrderItem.hpp"

void UIRaceOrderController::OnEnable() {
  for (const engine::Ref<UIRaceOrderItem>& item : items)
    if (UIRaceOrderItem* row = item.get()) row->gameObject()->SetActive(false);
  isSetup = false;  // rows switched off no longer show the field
  RacingManager::OnOrderChanged().Add(this, [this](const std::vector<PlayerStatistics*>& statistics) {
    OnOrderChanged(statistics);
  }, this);
  // Shown during a race: the field as it stands, not only from the next change of places.
  if (const RacingManager* racing = RacingManager::instance(); racing && racing->isRun)
    OnOrderChanged(RacingManager::vehicleStatistics());
}

void UIRaceOrderController::OnDisable() { RacingManager::OnOrderChanged().Remove(this); }

void UIRaceOrderController::OnOrderChanged(const std::vector<PlayerStatistics*>& statistics) {
  // A mere change of places, such as A, B to B, A, ends here. Running Setup would put the rows
  // straight at their places instead of letting them slide.
  if (isSetup && Follows(statistics)) return;
  Setup(statistics);
}

void UIRaceOrderController::Setup(const std::vector<PlayerStatistics*>& statistics) {
  isSetup = true;
  cacheOrder.clear();
  // Empty references go first, because the loop below uses `items[i]` without a null check.
  std::erase_if(items, [](const engine::Ref<UIRaceOrderItem>& item) { return !item; });
  for (std::size_t i = 0; i < statistics.size(); ++i) {
    if (items.size() < i + 1) {
      engine::GameObject* made = engine::Instantiate(itemPrefab, transform());
      UIRaceOrderItem* row = made ? made->GetComponent<UIRaceOrderItem>() : nullptr;
      if (!row) return;
      items.emplace_back(row);
    }
    UIRaceOrderItem* row = items[i].get();
    // The row must be active before SetStatistic, since it starts listening only while active and
    // enabled.
    row->gameObject()->SetActive(true);
    row->transform()->SetParent(transform(), false);
    row->SetStatistic(*statistics[i]);
    row->SetDefaultPosition(static_cast<int>(i));
  }
  // Spare rows are kept for a larger field: with 6 rows and 4 cars, rows 4 and 5 are switched off.
  for (std::size_t i = statistics.size(); i < items.size(); ++i)
    if (UIRaceOrderItem* row = items[i].get()) row->gameObject()->SetActive(false);
}

bool UIRaceOrderController::Follows(const std::vector<PlayerStatistics*>& statistics) const {
  std::vector<PlayerStatistics*> shown;
  for (const engine::Ref<UIRaceOrderItem>& item : items)
    if (UIRaceOrderItem* row = item.get(); row && row->gameObject()->activeSelf()) shown.push_back(row->playerStatistic());
  // The sizes must match first, as this form of is_permutation reads as many cars as there are
  // rows. A row whose car is gone gives null, which matches no car and leads to a rebuild.
  if (shown.size() != statistics.size()) return false;
  return std::is_permutation(shown.begin(), shown.end(), statistics.begin());
}
