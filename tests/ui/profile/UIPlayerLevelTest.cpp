// The progress bar and the player's level bar: the fill and its numbers, and the roll-over of a
// full bar into the next level once the saved data has loaded.
#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "data/LevelData.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/profile/UIPlayerLevel.hpp"
#include "ui/profile/UIProcess.hpp"

namespace tarmac::test {
namespace {

class UIProcessTest : public HubTest {
 protected:
  template <class Bar>
  static Bar* MakeBar() {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Bar");
    go->SetActive(false);
    auto* bar = go->AddComponent<Bar>();
    bar->processTransform =
        static_cast<engine::ui::RectTransform*>(engine::GameObject::CreateWith<engine::ui::RectTransform>("Fill", go->transform())->transform());
    bar->curentProcessLabel = Label("Process", go);
    bar->processCompleteLabel = Label("Complete", go);
    bar->currentLevelLabel = Label("Level", go);
    go->SetActive(true);
    return bar;
  }
  static engine::ui::TextLabel* Label(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::ui::TextLabel>();
  }
  static float Fill(const UIProcess& bar) { return bar.processTransform->localScale().x; }
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }
};

TEST_F(UIProcessTest, TheBarFillsInAsManySecondsAsItIsFullAndTheNumbersCountToTheirValues) {
  auto* bar = MakeBar<UIProcess>();
  EXPECT_EQ(bar->curentProcessLabel->text(), "0");
  EXPECT_EQ(bar->currentLevelLabel->text(), "1");
  int done = 0;
  bar->FillData(250.0f, 1000.0f, 2, [&done] { ++done; });
  Step(6);  // a tenth of a second: still filling
  EXPECT_EQ(done, 0);
  EXPECT_GT(Fill(*bar), 0.0f);
  Seconds(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.25f);
  EXPECT_FLOAT_EQ(bar->processTransform->anchoredPosition().y, 1.2f);
  EXPECT_EQ(bar->curentProcessLabel->text(), "250");
  EXPECT_EQ(bar->processCompleteLabel->text(), "1000");
  EXPECT_EQ(bar->currentLevelLabel->text(), "2");

  // A new fill first ends the running one, whose end step runs.
  bar->FillData(900.0f, 1000.0f, 2, [&done] { done += 10; });
  bar->FillData(100.0f, 1000.0f, 2, {});
  EXPECT_EQ(done, 11);
}

TEST_F(UIProcessTest, AnEmptyBarEndsAtOnce) {
  auto* bar = MakeBar<UIProcess>();
  int done = 0;
  bar->FillData(0.0f, 1000.0f, 1, [&done] { ++done; });
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.0f);
  bar->FillData(10.0f, 0.0f, 1, [&done] { ++done; });  // a requirement of nothing counts as empty
  Step();
  EXPECT_EQ(done, 2);
}

TEST_F(UIProcessTest, AFullBarRollsOverLevelByLevelOnceTheDataHasLoaded) {
  CreateMachine();
  DataManager::OnLoaded().Add(this, [] {  // before the bar hears of it
    LevelData& level = DataManager::UserData()->levelData;
    level.set_process(2500.0f);
    level.set_level(1);
  });
  auto* bar = MakeBar<UIPlayerLevel>();
  EXPECT_EQ(UIPlayerLevel::instance(), bar);
  CreateHub();
  Step();
  ASSERT_TRUE(DataManager::IsLoaded());
  const LevelData& level = DataManager::UserData()->levelData;
  EXPECT_EQ(level.level(), 1);
  Seconds(1.0f);  // one full bar
  EXPECT_EQ(level.level(), 2);
  EXPECT_FLOAT_EQ(level.process(), 1500.0f);
  Seconds(1.0f);
  EXPECT_EQ(level.level(), 3);
  EXPECT_FLOAT_EQ(level.process(), 500.0f);
  Seconds(2.0f);  // half a bar: no more
  EXPECT_EQ(level.level(), 3);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.5f);
  EXPECT_EQ(bar->currentLevelLabel->text(), "3");
  EXPECT_EQ(bar->curentProcessLabel->text(), "500");

  UIPlayerLevel::set_Process(750.0f);
  EXPECT_FLOAT_EQ(UIPlayerLevel::Process(), 750.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Fill(*bar), 0.75f);
}

}  // namespace
}  // namespace tarmac::test
