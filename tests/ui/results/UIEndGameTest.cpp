// The end of a mission played through the screens with the UI driver: a completed and a failed
// mission of a test map, the first play, the ways out (Next back to free roam, Restart, Home), the
// interstitials and the rectangle, and results that arrive while the end screen still animates.
#include "ui/results/UIEndGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/CurrencyManager.hpp"
#include "framework/GameSettings.hpp"
#include "tests/ui/results/EndScreenFixture.hpp"
#include "ui/framework/UIAnim.hpp"

namespace tarmac::test {
namespace {

using Outcome = EndScreenAds::Outcome;
using Spot = EndScreenAds::BannerSpot;

// The reward panel comes first and the result waits behind it. The bar reads 50 percent because
// the mission adds one unit toward a target that needs two, and that same single unit is what the
// settings hold after leaving.
TEST_F(EndScreenTest, ACompletedMissionFillsThePanelShowsTheResultAndNextPaysAndReturnsToFreeRoam) {
  StartMission();
  // Read before the mission ends, so the difference checked later is the payout alone.
  const int soft = Soft();
  EndMission(true, 0, 100, 0);
  Run(0.5f);
  ASSERT_TRUE(Visible("UIEndGame/UIReward"));
  EXPECT_FALSE(Visible("UIEndGame/UIResult"));
  Run(2.5f);
  EXPECT_EQ(Text("UIEndGame/UIReward/ProcessReward/Percent"), "50");
  EXPECT_EQ(Text("UIEndGame/UIReward/ButtonAddProcessByAd/Text"), "50");
  EXPECT_EQ(endAds.interstitials, std::vector<std::string>{"UIEndGame/Time/forced"});
  // The id is taken while the panel still holds its target, because the stored progress is looked
  // up after the screen has been left.
  const std::string target = UIEndGame::instance()->uiReward->target().rewardId();

  PressThrough(EndScreenExit::Next);
  // 5 plays: 1.25 × 100 and 1.25 × a tenth of it.
  EXPECT_EQ(Soft(), soft + 125 + 12);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::Collected(target)), 1);
  Run(1.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  EXPECT_EQ(GameplayController::state(), GameplayController::State::FreeRun);
  EXPECT_FALSE(Visible("UIEndGame"));
  EXPECT_EQ(endAds.interstitials.back(), "UIEndGame/on_hide");
  EXPECT_EQ(endAds.mrec, (std::vector<std::string>{"show 48,24", "hide"}));
  // Saving and reading back checks the profile on disk as well as the one in memory; 137 is 125 +
  // 12.
  ASSERT_TRUE(DataManager::Save());
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), soft + 137);
}

TEST_F(EndScreenTest, AFailedMissionSkipsThePanelOffersARestartAndTheRestartPaysOnce) {
  StartMission();
  const int soft = Soft();
  const int losses = User().loseStreak();
  EndMission(false, 4, 20, 0);
  Run(0.5f);
  EXPECT_FALSE(Visible("UIEndGame/UIReward"));
  ASSERT_TRUE(Visible("UIEndGame/UIResult"));
  EXPECT_EQ(Text("UIEndGame/UIResult/LevelName"), "DESERT RALLY");
  // This brings the clock to 2.9 s: the timed interstitial has been asked for but Restart is still
  // hidden. Half a second more brings Restart, and another two seconds the no-thanks button, so
  // changed delays in the screen must be matched here.
  Run(2.4f);
  EXPECT_EQ(endAds.interstitials, std::vector<std::string>{"UIEndGame/Time"});
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonRestart"));
  Run(0.5f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult/ButtonRestart"));
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonScaleByAds"));
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonNoScale"));
  Run(2.0f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult/ButtonNoScale"));
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonTryAgain"));
  EXPECT_EQ(User().loseStreak(), losses + 1);

  // Recording starts just before the click, so the first entry is the change the button causes and
  // not one from the mission's end.
  std::vector<GameState> states;
  GameStateManager::OnGameStateChanged().Add(controller.get(), [&states](GameState current, GameState, const GameStateData&) {
    states.push_back(current);
  });
  engine::ui::UiDriver::Click("UIEndGame/UIResult/ButtonRestart");
  // A second press straight after the first must neither pay nor restart again; the balance and
  // the count of Restart states below would both show it.
  engine::ui::UiDriver::TryClick("UIEndGame/UIResult/ButtonRestart");
  Run(1.0f);
  // The reward of 20 gives 1.25 × 20 = 25, and its tenth gives 1.25 × 2 = 2.5, cut to 2.
  EXPECT_EQ(Soft(), soft + 25 + 2);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), GameState::Restart);
  EXPECT_EQ(std::count(states.begin(), states.end(), GameState::Restart), 1);
}

TEST_F(EndScreenTest, TheFirstPlayShowsTheResultAtOnceAndOffersOnlyTheFreeTripling) {
  SetPlays(1);
  StartMission();
  const int soft = Soft();
  EndMission(true, 0, 100, 0, "");
  Run(0.5f);
  EXPECT_FALSE(Visible("UIEndGame/UIReward"));
  EXPECT_EQ(Text("UIEndGame/UIResult/LevelName"), "QUEST RESULT");
  Run(3.0f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult/ButtonScaleFTUE"));
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonScaleByAds"));
  // By 6.5 s the no-thanks button would be up on the other result screens, so its absence here is
  // not a matter of waiting longer.
  Run(3.0f);
  EXPECT_FALSE(Visible("UIEndGame/UIResult/ButtonNoScale"));
  // floor(1.05f × 100) is 104 in single precision; the bonus is floor(1.05f × 10).
  EXPECT_EQ(Text("UIEndGame/UIResult/ButtonScaleFTUE/Text"), std::to_string(3 * (104 + 10)));
  PressThrough(EndScreenExit::Next);
  // The parts are cut to whole coins before the tripling: 3 × (104 + 10) = 342, the amount on the
  // button.
  EXPECT_EQ(Soft(), soft + 3 * 114);
}

TEST_F(EndScreenTest, HomeLeavesForTheGarageWithoutCrediting) {
  StartMission();
  const int soft = Soft();
  EndMission(false, 4, 20, 0);
  PressThrough(EndScreenExit::Home);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);
  // The same failed result pays 27 when left through Restart, so an unchanged balance shows that
  // Home skips the payout.
  EXPECT_EQ(Soft(), soft);
}

TEST_F(EndScreenTest, LeavingBeforeTheInterstitialDropsItAndItsLateOutcomeShowsNoRectangle) {
  StartMission();
  EndMission(false, 4, 20, 0);
  Run(0.5f);
  // Leaves half a second in, before the timed interstitial is due. The three seconds that follow
  // run past its moment, so a request that had survived the exit would appear in the list.
  UIEndGame::instance()->uiResult->Next();
  Run(3.0f);
  EXPECT_EQ(endAds.interstitials, std::vector<std::string>{"UIEndGame/on_hide"});
  endAds.mrec.clear();

  // An interstitial asked for during a display, answered after the player left it.
  StartMission();
  EndMission(false, 4, 20, 0);
  Run(3.0f);
  ASSERT_EQ(endAds.interstitials.back(), "UIEndGame/Time");
  // The callback is copied before leaving, since leaving can ask for another interstitial and
  // replace the one held in endAds.result.
  auto late = endAds.result;
  UIEndGame::instance()->uiResult->Home();
  Run(1.0f);
  // Leaving may itself record a hide, so the list is emptied once the exit is over; an entry found
  // after this can come only from the late outcome.
  endAds.mrec.clear();
  late(Outcome::Closed, false);
  EXPECT_TRUE(endAds.mrec.empty());
}

TEST_F(EndScreenTest, AResultArrivingWhileTheEndScreenStillHidesIsShownAllTheSame) {
  StartMission();
  EndMission(false, 4, 20, 0);
  Run(0.5f);
  // No frame runs between this call and the next result, so the end screen is still on its way out
  // when GameOver arrives. The new result must win over the unfinished hide.
  GameStateManager::Play();
  GameStateData record = GameStateData::Of(GameplayController::MissionResultData{GameMode::Time, "Again", 4, 20, 0});
  GameStateManager::GameOver(record);
  Run(0.5f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult"));
  EXPECT_EQ(Text("UIEndGame/UIResult/LevelName"), "AGAIN");
  PressThrough(EndScreenExit::Next);
}

TEST_F(EndScreenTest, TheRectangleFollowsTheBannerSettings) {
  struct Case {
    bool enabled;
    Spot banner;
    std::vector<std::string> expected;
  };
  // The first row has the same banner as the third but is disabled, so the switch overrides the
  // place. A top banner turns the vertical offset negative, no banner counts as a bottom one, and
  // a banner elsewhere suppresses the rectangle.
  const Case cases[] = {
      {false, Spot::BottomCenter, {}},
      {true, Spot::TopCenter, {"show 48,-24"}},
      {true, Spot::BottomCenter, {"show 48,24"}},
      {true, Spot::None, {"show 48,24"}},
      {true, Spot::Elsewhere, {}},
  };
  for (const Case& c : cases) {
    endAds.mrec.clear();
    endAds.mrecEnabled = c.enabled;
    endAds.banner = c.banner;
    UIEndGame::instance()->ShowMRec();
    EXPECT_EQ(endAds.mrec, c.expected) << static_cast<int>(c.banner);
  }
}

TEST_F(EndScreenTest, AnInterstitialRunsItsFollowUpOnceOnAnEndingOutcomeAndARewardedFormatPaysOnce) {
  StartMission();
  EndMission(false, 4, 20, 0);
  int done = 0;
  // Each ending outcome gets a request of its own. Other comes first and must neither run the
  // follow-up nor use it up; the repeated ending must not run it twice.
  for (Outcome ending : {Outcome::Success, Outcome::NoInternet, Outcome::NotAvailable, Outcome::Closed}) {
    done = 0;
    UIEndGame::instance()->ShowInterstitial("probe", 0.0f, false, [&done] { ++done; });
    // The request is made from a later frame even with a zero delay. All five waits add up to half
    // a second, which is too early for the screen's own timed interstitial to replace
    // endAds.result.
    Run(0.1f);
    endAds.result(Outcome::Other, false);
    EXPECT_EQ(done, 0);
    endAds.result(ending, false);
    endAds.result(ending, false);
    EXPECT_EQ(done, 1) << static_cast<int>(ending);
  }
  const int soft = Soft();
  // An empty follow-up must be accepted. The flag passed with the outcome marks a rewarded format,
  // which pays its amount once although Success is reported twice.
  UIEndGame::instance()->ShowInterstitial("probe", 0.0f, false, {});
  Run(0.1f);
  endAds.result(Outcome::Success, true);
  endAds.result(Outcome::Success, true);
  EXPECT_EQ(Soft(), soft + DataManager::SoftCurrencyByReward());
}

}  // namespace
}  // namespace tarmac::test
