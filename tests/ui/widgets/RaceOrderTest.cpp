// The race order list: rows set up from the first order of a field of racers, each then sliding
// to its car's place; a new field builds the list again; rows outlive neither their cars' nor their
// own lifetime in their listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cars/PlayerStatistics.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "gameplay/RacingManager.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/widgets/UIRaceOrderController.hpp"
#include "ui/widgets/UIRaceOrderItem.hpp"

namespace tarmac::test {
namespace {

class RaceOrderTest : public EngineTest {
 protected:
  RaceOrderTest() {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("RaceOrder");
    list = go->AddComponent<UIRaceOrderController>();
    list->itemPrefab = engine::Resources::RegisterPrefab("test/RaceOrderItem", [](engine::Transform* parent) {
      auto* row = engine::GameObject::CreateWith<engine::ui::RectTransform>("Row", parent);
      auto* item = row->AddComponent<UIRaceOrderItem>();
      item->textOrder = engine::GameObject::CreateWith<engine::ui::RectTransform>("Order", row->transform())
                            ->AddComponent<engine::ui::Text>();
      item->textName = engine::GameObject::CreateWith<engine::ui::RectTransform>("Name", row->transform())
                           ->AddComponent<engine::ui::Text>();
      return row;
    });
  }

  // `count` racers named A, B, ... in that order of place.
  std::vector<PlayerStatistics*> Field(int count) {
    std::vector<PlayerStatistics*> field;
    for (int i = 0; i < count; ++i) {
      racers.push_back(std::make_unique<PlayerStatistics>());
      racers.back()->name = std::string(1, static_cast<char>('A' + racers.size() - 1));
      racers.back()->set_order(i);
      field.push_back(racers.back().get());
    }
    return field;
  }
  UIRaceOrderItem* Row(const PlayerStatistics* car) const {
    for (const auto& item : list->items)
      if (item && item->gameObject()->activeSelf() && item->playerStatistic() == car) return item.get();
    return nullptr;
  }
  static float Y(const UIRaceOrderItem* row) { return row->rectTransform->anchoredPosition().y; }
  static std::string Place(const UIRaceOrderItem* row) { return row->textOrder->text(); }

  UIRaceOrderController* list = nullptr;
  std::vector<std::unique_ptr<PlayerStatistics>> racers;
};

TEST_F(RaceOrderTest, SetsUpOneRowPerRacerAndSlidesARowToItsCarsNewPlace) {
  const std::vector<PlayerStatistics*> field = Field(4);
  RacingManager::OnOrderChanged().Invoke(field);
  ASSERT_EQ(list->items.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const UIRaceOrderItem* row = Row(field[i]);
    ASSERT_TRUE(row);
    EXPECT_EQ(Place(row), std::to_string(i + 1));
    EXPECT_EQ(Y(row), -85.0f * i);
    EXPECT_EQ(row->textName->text(), field[i]->name);
  }
  UIRaceOrderItem* third = Row(field[2]);
  field[2]->set_order(0);
  EXPECT_EQ(Place(third), "1");
  Step(15, 1.0f / 60.0f);
  EXPECT_GT(Y(third), -170.0f);
  EXPECT_LT(Y(third), 0.0f);
  field[2]->set_order(1);  // a new move kills the running one
  Step(30, 1.0f / 60.0f);
  EXPECT_NEAR(Y(third), -85.0f, 0.01f);
  EXPECT_EQ(Place(third), "2");
  // Later orders of the same field leave the rows to their cars.
  RacingManager::OnOrderChanged().Invoke(field);
  EXPECT_NEAR(Y(third), -85.0f, 0.01f);
}

TEST_F(RaceOrderTest, ANewFieldOfRacersBuildsTheListAgainReusingRows) {
  RacingManager::OnOrderChanged().Invoke(Field(4));
  racers.erase(racers.begin(), racers.begin() + 2);  // the last race's opponents are gone
  const std::vector<PlayerStatistics*> next = Field(2);
  RacingManager::OnOrderChanged().Invoke(next);
  EXPECT_EQ(list->items.size(), 4u);
  int shown = 0;
  for (const auto& item : list->items) shown += item->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  ASSERT_TRUE(Row(next[1]));
  EXPECT_EQ(Place(Row(next[1])), "2");
}

TEST_F(RaceOrderTest, RowsFollowTheirCarsAgainAfterTheListIsShownAgain) {
  const std::vector<PlayerStatistics*> field = Field(2);
  RacingManager::OnOrderChanged().Invoke(field);
  list->gameObject()->SetActive(false);
  list->gameObject()->SetActive(true);
  RacingManager::OnOrderChanged().Invoke(field);
  UIRaceOrderItem* second = Row(field[1]);
  ASSERT_TRUE(second);
  field[1]->set_order(0);
  EXPECT_EQ(Place(second), "1");
}

TEST_F(RaceOrderTest, CarsAndRowsMayGoInAnyOrder) {
  RacingManager::OnOrderChanged().Invoke(Field(2));
  racers.clear();  // the cars go first: the rows must not touch their statistics
  list->gameObject()->SetActive(false);
  const std::vector<PlayerStatistics*> field = Field(2);
  list->gameObject()->SetActive(true);
  RacingManager::OnOrderChanged().Invoke(field);
  engine::DestroyImmediate(list->gameObject());  // now the rows go first
  field[0]->set_order(1);
  RacingManager::OnOrderChanged().Invoke(field);
}

}  // namespace
}  // namespace tarmac::test
