// The interface components that listen to the player car's statistics through the slot's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControlChanged.hpp"
#include "cars/PlayerOrderBringer.hpp"
#include "cars/PlayerStatisticListener.hpp"
#include "cars/PlayerStatistics.hpp"
#include "cars/PlayerStatisticsBringer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

// Attaches the car's statistics in the constructor, so listeners that the tests create afterwards
// find a current player car.
class PlayerStatisticComponentsTest : public tarmac::test::EngineTest {
 protected:
  PlayerStatisticComponentsTest() { Player::AttachStatistics(&car); }

  // A listener component with one entry recording the values of `id`.
  PlayerStatisticListener* CreateListener(int id, bool keepAlive) {
    // The object stays inactive while the fields are filled, because the component registers its
    // entries when it is enabled; on an active object it would do so with an empty list.
    auto* go = engine::GameObject::Create("Listener");
    go->SetActive(false);
    auto* c = go->AddComponent<PlayerStatisticListener>();
    c->keepAlive = keepAlive;
    c->listeners.emplace_back().id = id;
    c->listeners.back().Actions.Bind([this](float v) { values.push_back(v); });
    go->SetActive(true);
    return c;
  }

  PlayerStatistics car;
  std::vector<float> values;
};

TEST_F(PlayerStatisticComponentsTest, ListenerFollowsEnableUnlessKeptAlive) {
  PlayerStatisticListener* plain = CreateListener(PlayerStatisticsId::LAP, false);
  car.set_lap(1);
  // Lap 2 is set while the component is off, and enabling it again doesn't replay it, so 1 and 3
  // arrive.
  plain->set_enabled(false);
  car.set_lap(2);
  plain->set_enabled(true);
  car.set_lap(3);
  EXPECT_EQ(values, (std::vector<float>{1, 3}));

  values.clear();
  // Listens to a different id, so the first component, still enabled, adds nothing to the values.
  PlayerStatisticListener* kept = CreateListener(PlayerStatisticsId::ORDER, true);
  kept->set_enabled(false);
  car.set_order(4);
  EXPECT_EQ(values, (std::vector<float>{4})) << "keepAlive keeps it across disable";
  EXPECT_TRUE(kept->isRegister());
}

TEST_F(PlayerStatisticComponentsTest, ADestroyedListenerIsNeverCalledEvenKeptAlive) {
  PlayerStatisticListener* kept = CreateListener(PlayerStatisticsId::SPEED, true);
  // No entry is removed by hand. Destroying the owner must be enough, both for the current car and
  // for the one attached next.
  engine::DestroyImmediate(kept->gameObject());
  car.set_speed(10.0f);
  PlayerStatistics next;
  Player::AttachStatistics(&next);
  next.set_speed(20.0f);
  EXPECT_TRUE(values.empty());
}

TEST_F(PlayerStatisticComponentsTest, TableListenersMoveToEveryNewPlayerCar) {
  CreateListener(PlayerStatisticsId::SPEED, false);
  PlayerStatistics next;
  Player::AttachStatistics(&next);
  next.set_speed(30.0f);
  {
    // The inner scope destroys the attached statistics, leaving a gap without a player car. The
    // listener, created once, must survive it and hear from the last car.
    PlayerStatistics gone;
    Player::AttachStatistics(&gone);
  }
  EXPECT_EQ(Player::statistics(), nullptr) << "a destroyed car's statistics read as none";
  PlayerStatistics last;
  Player::AttachStatistics(&last);
  last.set_speed(40.0f);
  EXPECT_EQ(values, (std::vector<float>{30, 40}));
}

struct OrderCase {
  // Counted from zero, so 1 is shown as 2nd.
  int order;
  const char* text;
};

class PlayerOrderBringerTest : public PlayerStatisticComponentsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PlayerOrderBringerTest, ShowsThePositionAsAnOrdinal) {
  auto* go = engine::GameObject::Create("Order");
  auto* label = go->AddComponent<engine::ui::Text>();
  // The label is assigned before the bringer is enabled, since enabling already writes text to it.
  go->SetActive(false);
  auto* bringer = go->AddComponent<PlayerOrderBringer>();
  bringer->textValue = label;
  go->SetActive(true);
  EXPECT_EQ(label->text(), "1st") << "shows the first place when enabled";
  car.set_order(GetParam().order);
  EXPECT_EQ(label->text(), GetParam().text);
}

// The position is order + 1. Its last digit picks the ending, except that 11, 12 and 13 take th:
// 21 gives 21st, while 111 ends in 11 and gives 111th. Order 0 has no row because the test body
// checks it first.
INSTANTIATE_TEST_SUITE_P(Orders, PlayerOrderBringerTest,
                         ::testing::Values(OrderCase{1, "2nd"}, OrderCase{2, "3rd"}, OrderCase{3, "4th"},
                                           OrderCase{10, "11th"}, OrderCase{11, "12th"}, OrderCase{12, "13th"},
                                           OrderCase{20, "21st"}, OrderCase{21, "22nd"}, OrderCase{22, "23rd"},
                                           OrderCase{110, "111th"}),
                         [](const auto& row) { return "order" + std::to_string(row.param.order); });

TEST_F(PlayerStatisticComponentsTest, BringerShowsNumbersAndTimesWithTheDesignersFormat) {
  auto* go = engine::GameObject::Create("Value");
  auto* label = go->AddComponent<engine::ui::Text>();
  go->SetActive(false);
  auto* speed = go->AddComponent<PlayerStatisticsBringer>();
  speed->textValue = label;
  speed->valueId = PlayerStatisticsId::SPEED;
  speed->format = "#0.0";
  go->SetActive(true);
  EXPECT_EQ(label->text(), "0.0");
  // 87.25 lies exactly between two results and rounds away from zero; rounding half to even would
  // give 87.2.
  car.set_speed(87.25f);
  EXPECT_EQ(label->text(), "87.3");

  // In time mode the format takes minutes, seconds and milliseconds as arguments 0, 1 and 2
  // instead of a number pattern.
  speed->isTimeValue = true;
  speed->format = "{0:D2}:{1:D2}.{2:D3}";
  speed->ShowValue(3725.5f);  // 1 h 2 min 5.5 s: the hours are not shown
  EXPECT_EQ(label->text(), "02:05.500");

  go->SetActive(false);
  car.set_speed(10.0f);
  EXPECT_EQ(label->text(), "02:05.500") << "removed itself when disabled";
}

TEST_F(PlayerStatisticComponentsTest, ControlChangedRunsDoOrElsePerEntry) {
  auto* c = engine::GameObject::Create("Controls")->AddComponent<PlayerControlChanged>();
  std::vector<std::string> ran;
  for (int id : {PlayerControlChanged::BLOCK_NITRO, PlayerControlChanged::BLOCK_DRIVE}) {
    PlayerControlChanged::Action& a = c->actions.emplace_back();
    a.controlID = id;
    a.DoAction.Bind([&ran, id] { ran.push_back("do" + std::to_string(id)); });
    a.ElseAction.Bind([&ran, id] { ran.push_back("else" + std::to_string(id)); });
  }
  // Each of the two entries runs one of its actions: the nitro entry, id 1, doesn't match and runs
  // Else, and the drive entry, id 2, runs Do.
  c->ControlSettingChanged(PlayerControlChanged::BLOCK_DRIVE);
  EXPECT_EQ(ran, (std::vector<std::string>{"else1", "do2"}));
  ASSERT_FALSE(log->entries().empty());
  EXPECT_EQ(log->entries().back().message, "ControlSettingChanged2");
}

}  // namespace
