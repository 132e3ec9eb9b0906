// The mission offer popup over a free-roam scene: the offer and its real-time count-down, accept
// and decline with their interstitials, settling once, the gates, the slowdown, and the gameplay
// controller's timed offer played through to the mission's start.
#include "ui/missions/UIRequestMission.hpp"

#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/ui/missions/MissionPopupFixture.hpp"
#include "ui/UiLinks.hpp"
#include "ui/framework/PopupIAP.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/missions/UIMissionReward.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using State = GameplayController::State;

class UIRequestMissionTest : public MissionPopupTest {
 protected:
  // The callbacks only count, so a test can tell a choice that ran twice from one that ran once.
  void Offer(int seconds = 3) {
    UIRequestMission::Request(*zone, [this] { ++accepted; }, [this] { ++declined; }, seconds);
  }
  static UIAnimStatus Status() { return UIRequestMission::instance()->anim->status(); }
  static std::string Countdown() { return UiDriver::ReadText("PopupRequestMission/AutoAccept"); }
  // Compares level pointers: the mission has started only when the controller's main quest is the
  // zone's own level object.
  bool Started() const { return GameplayController::currentMainQuest() == zone->CurrentLevel(); }

  int accepted = 0;
  int declined = 0;
};

// The label rounds the remaining time up: 2.5 s left reads 3 and 1.5 s left reads 2. The runs add
// up to 3.1 real seconds, just past the end, although game time is slowed; a count-down in game
// time would still be running.
TEST_F(UIRequestMissionTest, TheOfferCountsDownInRealSecondsWhileSlowedThenAcceptsAndStartsTheMission) {
  Offer(3);
  Run(0.5f);
  EXPECT_EQ(Status(), UIAnimStatus::IsShow);
  EXPECT_EQ(UiDriver::ReadText("PopupRequestMission/Description"), "DESERT RALLY");
  EXPECT_EQ(Countdown(), "AUTOMATICALLY ACCEPT QUEST IN 3 SECONDS");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), PopupSlowdown::kSlowTimeScale);
  Run(1.0f);
  EXPECT_EQ(Countdown(), "AUTOMATICALLY ACCEPT QUEST IN 2 SECONDS");
  EXPECT_EQ(quests->registered, 0);
  Run(1.6f);
  EXPECT_EQ(Countdown(), "ADS BREAKING!");
  EXPECT_EQ(quests->registered, 1);
  EXPECT_TRUE(Started());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(ads.interstitials, std::vector<std::string>{"PopupRequestMission/accept_Time"});
}

TEST_F(UIRequestMissionTest, AfterAChoiceFullSpeedComesBackOverTwoAndAHalfSecondsOfGameTime) {
  Offer(5);
  Run(0.5f);
  UiDriver::Click("PopupRequestMission/ButtonDecline");
  // The ramp is measured in game time, which lags behind real time while the scale is below 1. The
  // 10 s limit in the loop stops a ramp that runs far too long.
  const float chosen = engine::Time::time();
  while (engine::Time::timeScale() < 1.0f && engine::Time::time() - chosen < 10.0f) Step(1, 1.0f / 30.0f);
  EXPECT_NEAR(engine::Time::time() - chosen, PopupSlowdown::kRampSeconds, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// One row per button: the item name its ad request must carry, then how often each callback and
// the quest registration must have run.
struct ChoiceCase {
  const char* button;
  const char* item;
  int accepted, declined, registered;
};

class UIRequestMissionChoiceTest : public UIRequestMissionTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The first click settles the offer, so neither the second click nor the 5 s count-down, over well
// within the 6 s, may settle it again. The ad list is asserted before rewardedShow is called,
// since calling an empty std::function throws.
TEST_P(UIRequestMissionChoiceTest, AsksForItsInterstitialSettlesOnceAndARewardedServePaysOnce) {
  const ChoiceCase& c = GetParam();
  Offer(5);
  Run(0.5f);
  UiDriver::Click(std::string("PopupRequestMission/") + c.button);
  UiDriver::Click(std::string("PopupRequestMission/") + c.button);  // during the hide
  Run(6.0f);  // the count-down would have ended by now
  EXPECT_EQ(accepted, c.accepted);
  EXPECT_EQ(declined, c.declined);
  EXPECT_EQ(quests->registered, c.registered);
  ASSERT_EQ(ads.interstitials, std::vector<std::string>{std::string("PopupRequestMission/") + c.item});
  const int soft = Soft();
  ads.rewardedShow();
  ads.rewardedShow();
  EXPECT_EQ(Soft(), soft + DataManager::SoftCurrencyByReward());
}

// The button names become the test name suffixes, so they must stay unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Choices, UIRequestMissionChoiceTest,
                         ::testing::Values(ChoiceCase{"ButtonAccept", "accept_Time", 1, 0, 1},
                                           ChoiceCase{"ButtonDecline", "deciline_Time", 0, 1, 0}),
                         [](const auto& row) { return std::string(row.param.button); });

// An offer of 0 seconds accepts itself within a single step. Register returns false before
// counting, so the start is judged by the current main quest.
TEST_F(UIRequestMissionTest, ARefusedRegistrationStartsNothingButStillRunsTheActionAndTheAd) {
  quests->refuse = true;
  Offer(0);
  Step();
  EXPECT_FALSE(Started());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(ads.interstitials.size(), 1u);
}

// The two gates differ. A displayed reward turns the request away before its zone is stored;
// outside free roam the zone and seconds are stored, but no popup or count-down follows, so 2 s
// later nothing is registered. No frames run between settling the reward and the second offer, so
// settling alone lifts the first gate.
TEST_F(UIRequestMissionTest, WhileTheRewardPopupShowsNothingIsStoredAndOutsideFreeRoamNothingShows) {
  UIMissionReward::Show(GameMode::Drift, 10.0f, 0.0f, 100, "M", 3.0f, 5);
  Offer(1);
  EXPECT_EQ(UIRequestMission::instance()->questZone(), nullptr);

  UIMissionReward::instance()->GetNormalReward();
  GameplayController::CaptureState(true);
  Offer(1);
  Run(2.0f);
  EXPECT_EQ(UIRequestMission::instance()->questZone(), zone.get());
  EXPECT_EQ(UIRequestMission::instance()->autoAccept, 1);
  EXPECT_FALSE(UIRequestMission::isShow());
  EXPECT_EQ(quests->registered, 0);
}

// The title is found through the level's stageParent, so an unknown id leaves the text empty but
// does not block the offer.
TEST_F(UIRequestMissionTest, ALevelWhoseStageIsNotInTheCatalogueIsOfferedUntitled) {
  zone->CurrentLevel()->stageParent = "gone";
  Offer(3);
  Run(0.5f);
  EXPECT_EQ(Status(), UIAnimStatus::IsShow);
  EXPECT_EQ(UiDriver::ReadText("PopupRequestMission/Description"), "");
}

// The shop popup has to be up before the offer for the show to be refused. Running 3 s against a 1
// s count-down proves that no hidden timer accepts the mission.
TEST_F(UIRequestMissionTest, AnOfferWhoseShowIsRefusedIsDroppedWithoutACountDown) {
  PopupIAP::Show();
  Offer(1);
  Run(3.0f);
  EXPECT_FALSE(UIRequestMission::isShow());
  EXPECT_EQ(quests->registered, 0);
  EXPECT_EQ(accepted, 0);
}

// The dialog is wired before the free-roam timer is set to zero, so the controller has a popup to
// call when the offer falls due. Its 5 s end within the 5.5 s run in total.
TEST_F(UIRequestMissionTest, TheControllersTimedOfferIsShownAutoAcceptedAndTheMissionStarted) {
  Wiring<MissionOfferDialog>::Wire(std::make_unique<UIRequestMissionDialog>());
  controller->timeOutFree = 0.0f;
  Run(0.5f);
  ASSERT_TRUE(UIRequestMission::isShow());
  EXPECT_EQ(Countdown(), "AUTOMATICALLY ACCEPT QUEST IN 5 SECONDS");
  Run(5.0f);
  EXPECT_EQ(quests->registered, 1);
  EXPECT_TRUE(Started());
}

}  // namespace
}  // namespace tarmac::test
