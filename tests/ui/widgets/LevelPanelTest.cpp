// The level panel of the heads-up widgets, as the play scene builds it: the level's name by the game
// flow, its rank, speed gauge and progress following the play statistics, a play scene's Init
// emptying the progress, and the toggle hiding the three; the rank's text.
#include "ui/widgets/UIInGame.hpp"

#include <gtest/gtest.h>

#include "content/interface/InGameWidgets.hpp"
#include "data/GameStats.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/GameStateManager.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/widgets/UIRankInfo.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

// Builds the real widget tree without a play scene and drives it through the static statistics,
// which stand for the running game. The labels are read straight after a setter, with no frame
// between, so the panel has to follow the change events and not a per-frame poll.
class LevelPanelTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    level = DataManager::StageDatas()->currentLevel();
    ASSERT_NE(level, nullptr);
    // The level's data and the win count are set before the panel is built, as the panel reads its
    // name when it is switched on.
    level->description = "Harbour sprint";
    DataManager::UserData()->totalWin = 6;
    panel = InGameWidgets::Build(nullptr, nullptr);
    Step();
  }
  static float Process() {
    return UiDriver::Find("InGameWidgets/LevelPanel/Process")->GetComponent<engine::ui::Slider>()->value();
  }
  StageLevel* level = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(LevelPanelTest, NamesTheLevelByWinsOrByItsDescriptionInTheLevelList) {
  // Six wins make the next level the seventh, written with three digits as "007".
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/LevelName"), "LEVEL 007");
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/LevelDescription"), "Harbour sprint");
  DataManager::GameConfig()->set_gameFlowMode(GameFlowMode::StageList);
  // The name is chosen when the panel is enabled, so it is switched off and on to pick up the new
  // flow mode.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/LevelName"), "Harbour sprint");
}

TEST_F(LevelPanelTest, FollowsThePlayStatistics) {
  GameStatsBase::set_Rank(2);
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/Rank"), "2nd");
  // The maximum is set first so that the gauge has its range when the speed arrives: 50.4 / 200
  // fills 0.252 of it, while the text shows the whole number 50.
  GameStats::set_SpeedMax(200.0f);
  GameStats::set_Speed(50.4f);
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/Speed/Value"), "50");
  EXPECT_FLOAT_EQ(
      UiDriver::Find("InGameWidgets/LevelPanel/Speed/Gauge")->GetComponent<engine::ui::Image>()->fillAmount(), 0.252f);
  GameStatsBase::set_Process(0.4f);
  EXPECT_FLOAT_EQ(Process(), 0.4f);

  // Init announces a new play scene, and the progress of 0.4 left from the last one must fall back
  // to 0.
  GameStateManager::Init();
  EXPECT_FLOAT_EQ(Process(), 0.0f);
}

TEST_F(LevelPanelTest, TheToggleHidesRankGaugeAndProgress) {
  // The first click hides and the second shows again, so the button has to stay visible itself
  // while the three are hidden.
  UiDriver::Click("InGameWidgets/LevelPanel/HideUI");
  for (const char* path : {"InGameWidgets/LevelPanel/Rank", "InGameWidgets/LevelPanel/Speed",
                           "InGameWidgets/LevelPanel/Process"})
    EXPECT_FALSE(UiDriver::Find(path)->activeSelf()) << path;
  UiDriver::Click("InGameWidgets/LevelPanel/HideUI");
  EXPECT_TRUE(UiDriver::Find("InGameWidgets/LevelPanel/Speed")->activeSelf());
}

TEST(RankToString, SuffixesAndTheUnknownRank) {
  // The table covers both edges of the known ranks: 0 and 998 still get a suffix, while 999 and
  // above read "!?". The flag turns the suffix to capitals, so rank 2 gives "2ND".
  const struct {
    int rank;
    bool upper;
    const char* text;
  } cases[] = {{0, false, "0th"},   {1, false, "1st"},  {2, false, "2nd"}, {3, false, "3rd"}, {11, false, "11th"},
               {21, false, "21th"}, {998, false, "998th"}, {999, false, "!?"}, {1000, false, "!?"}, {2, true, "2ND"}};
  for (const auto& c : cases) EXPECT_EQ(UIRankInfo::RankToString(c.rank, c.upper), c.text) << c.rank;
}

}  // namespace
}  // namespace tarmac::test
