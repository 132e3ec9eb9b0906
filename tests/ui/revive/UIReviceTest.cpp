// The revive popup offered by the end of a failed mission, played through the UI driver: the
// count-down and its "no thanks", the decline into the result screen, the free and the video
// revive, the count standing still in pause, and the rules that decline at once.
#include "ui/revive/UIRevice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/ui/results/EndScreenFixture.hpp"
#include "ui/results/UIEndGame.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

// Each test plays on one running mission: Fail ends it as lost, and time then passes through Run
// or Step until the popup has opened, counted or closed. The config setters may be called before
// Fail or between two openings, since the tests change them at both points and expect the next
// opening to follow them.
class ReviveTest : public EndScreenTest {
 protected:
  void SetUp() override {
    EndScreenTest::SetUp();
    Config().set_reviceType(CurrencyType::Ad);  // the built-in Level offers no revive
  }
  static GameConfig& Config() { return *DataManager::GameConfig(); }
  static std::string Number() {
    return UiDriver::Find("UIRevice/CountDownNumber")->GetComponent<engine::ui::TextLabel>()->text();
  }
  // Ends the mission as lost but runs no time after it, so each caller must Run before it looks at
  // the popup.
  void Fail() {
    StartMission();
    EndMission(false, 4, 20, 0);
  }
};

TEST_F(ReviveTest, CountsDownShowsNoThanksFromTwoAndDeclinesIntoTheResultScreen) {
  Fail();
  Run(0.3f);
  ASSERT_TRUE(Visible("UIRevice"));
  EXPECT_TRUE(Visible("UIRevice/ButtonReviveFree"));
  EXPECT_FALSE(Visible("UIRevice/ButtonReviveByAds"));
  EXPECT_FALSE(Visible("UIRevice/ButtonReviveByHard"));
  EXPECT_FALSE(Visible("UIEndGame"));

  std::vector<std::string> shown;
  std::string firstWithNoThanks;
  // The bound is 30 x 7 = 210 steps of 1/30 s, or 7 s, longer than a count from 5 needs. A popup
  // that never closes therefore fails the expectations below instead of hanging the test.
  for (int i = 0; i < 30 * 7 && Visible("UIRevice"); ++i) {
    const std::string n = Number();
    // A number stays up for many frames, so it is stored only when it differs from the last one:
    // thirty frames of "5" leave a single "5" in the list.
    if (!n.empty() && (shown.empty() || shown.back() != n)) shown.push_back(n);
    if (firstWithNoThanks.empty() && Visible("UIRevice/ButtonNoThanks")) firstWithNoThanks = n;
    Step(1, 1.0f / 30.0f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(firstWithNoThanks, "2");
  Run(0.5f);
  EXPECT_FALSE(Visible("UIRevice"));
  EXPECT_TRUE(Visible("UIEndGame/UIResult")) << "the count ran out: declined";
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::GameOver);
}

TEST_F(ReviveTest, NoThanksDeclinesAndAFreeReviveContinues) {
  Fail();
  // The button is not there from the start. The count from 5 must first come down to 2, so a
  // shorter run would leave nothing to click.
  Run(3.5f);
  UiDriver::Click("UIRevice/ButtonNoThanks");
  Run(1.0f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult"));

  UIRevice* popup = UIEndGame::instance()->uiRevice.get();
  // The same popup is opened a second time by hand, with a decline callback that fails the test if
  // the revive takes the wrong path.
  popup->Show([] { ADD_FAILURE() << "declined"; });
  Run(0.5f);
  UiDriver::Click("UIRevice/ButtonReviveFree");
  Run(0.5f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceContinue);
  EXPECT_FALSE(Visible("UIRevice"));
  EXPECT_EQ(popup->reviceCount, 1);
}

TEST_F(ReviveTest, AVideoRevivesOnlyWhenWatchedAndTheCountWaitsMeanwhile) {
  Config().set_reviceFree(0);
  Fail();
  Run(0.5f);
  EXPECT_FALSE(Visible("UIRevice/ButtonReviveFree"));
  UiDriver::Click("UIRevice/ButtonReviveByAds");
  const std::string level = DataManager::StageDatas()->currentLevel()->id;
  ASSERT_EQ(ads.videos, std::vector<std::string>{"UIRevice/" + level});

  // At time scale 0 the 3 s run below must not move the number, where at scale 1 it would take
  // about three off the count.
  engine::Time::set_timeScale(0.0f);  // the ad plays
  const std::string before = Number();
  Run(3.0f);
  EXPECT_EQ(Number(), before) << "the count stands still in pause";
  // An outcome other than Success leaves the popup open and the state at GameOver. The test then
  // calls the same stored callback again with Success, without a second click.
  ads.videoResult(RewardedVideo::Outcome::NotAvailable);
  engine::Time::set_timeScale(1.0f);
  Run(0.5f);
  EXPECT_TRUE(Visible("UIRevice"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::GameOver);

  ads.videoResult(RewardedVideo::Outcome::Success);
  Run(0.5f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceContinue);
}

TEST_F(ReviveTest, DeclinesAtOnceForTheLevelTypeOrAfterTheRevivesInARow) {
  Config().set_reviceType(CurrencyType::Level);
  Fail();
  Run(0.5f);
  EXPECT_FALSE(Visible("UIRevice"));
  EXPECT_TRUE(Visible("UIEndGame/UIResult"));

  Config().set_reviceType(CurrencyType::Ad);
  Config().set_reviceCountMax(3);
  UIRevice* popup = UIEndGame::instance()->uiRevice.get();
  // The count equals the maximum of 3, so the limit is reached at 3 and not first at 4. The type
  // is back to Ad, which leaves the count as the only reason to decline.
  popup->reviceCount = 3;
  bool declined = false;
  popup->Show([&declined] { declined = true; });
  // No frame is run after Show, so the callback must have been called inside it.
  EXPECT_TRUE(declined);
  EXPECT_FALSE(Visible("UIRevice"));
}

}  // namespace
}  // namespace tarmac::test
