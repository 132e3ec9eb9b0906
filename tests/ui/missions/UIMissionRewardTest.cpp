// The mini-mission reward popup: the multiplier rule, the texts, the plain and the video reward
// each paid once, the queue with its 2 s gap and a count-down per displayed reward, leaving play.
#include "ui/missions/UIMissionReward.hpp"

#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/ui/missions/MissionPopupFixture.hpp"
#include "ui/missions/UIRequestMission.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using Outcome = RewardedVideo::Outcome;

// The expected values fit one rule: when reward × multiplier falls below 500, the multiplier
// becomes the whole part of 750 / reward. So 100 × 3 = 300 gives 7, while 167 × 3 = 501 and 200 ×
// 3 = 600 keep 3. Zero and negative rewards, for which that quotient makes no sense, keep 3 as
// well.
TEST(UIMissionRewardMultiplier, TheVideoIsWorthAtLeastOneAndAHalfRewardedAds) {
  struct Case {
    int reward;
    float multiplier, expected;
  };
  for (const Case& c : {Case{100, 3.0f, 7.0f}, Case{200, 3.0f, 3.0f}, Case{167, 3.0f, 3.0f}, Case{0, 3.0f, 3.0f},
                        Case{-5, 3.0f, 3.0f}})
    EXPECT_FLOAT_EQ(UIMissionReward::MultiplierFor(c.reward, c.multiplier, 500), c.expected) << c.reward;
}

class UIMissionRewardTest : public MissionPopupTest {
 protected:
  // The base multiplier of 3 is shown as 7 for the default reward of 100 and as 15 for 50; the
  // last argument is the count-down in seconds.
  static void Reward(float target = 100.0f, int reward = 100) {
    UIMissionReward::Show(GameMode::JumpDistance, 120.0f, target, reward, "M", 3.0f, 5);
  }
  static std::string Text(const std::string& label) { return UiDriver::ReadText("PopupMissionReward/" + label); }
  static UIMissionReward& Popup() { return *UIMissionReward::instance(); }
};

// A target of 0 drops the "/100" from the title. The 3 s after settling the first reward outlast
// the 2 s gap, so the second is on display when it is read.
TEST_F(UIMissionRewardTest, TheTextsShowTheValueTheTargetAndBothRewards) {
  Reward();
  Run(0.5f);
  EXPECT_EQ(Text("Title"), "CONGRATULATIONS ON COMPLETING THE MISSION  JUMPDISTANCE 120/100M");
  EXPECT_EQ(Text("Reward"), "REWARD: 100");
  EXPECT_EQ(Text("MultiReward"), "700");
  EXPECT_EQ(Text("AutoAccept"), "VIDEO STARING IN IN 5 SECONDS FOR X7 REWARD ");
  Popup().GetNormalReward();
  Run(3.0f);
  Reward(0.0f);
  Run(0.5f);
  EXPECT_EQ(Text("Title"), "CONGRATULATIONS ON COMPLETING THE MISSION  JUMPDISTANCE 120M");
}

// A failed video changes only the text and leaves the reward open, so a later success still pays
// 100 × 7. That success settles it: the repeated result and the plain button then add nothing.
TEST_F(UIMissionRewardTest, ASuccessfulVideoPaysTheMultipliedRewardOnceAndFailuresSayWhy) {
  Reward();
  Run(0.5f);
  UiDriver::Click("PopupMissionReward/ButtonScale");
  ASSERT_EQ(ads.videos, std::vector<std::string>{"PopupMissionReward/click_JumpDistance"});
  ads.videoResult(Outcome::NoInternet);
  EXPECT_EQ(Text("AutoAccept"), "No internet connection!");
  ads.videoResult(Outcome::NotAvailable);
  EXPECT_EQ(Text("AutoAccept"), "Not avaiable, try again!");
  const int soft = Soft();
  ads.videoResult(Outcome::Success);
  ads.videoResult(Outcome::Success);
  UiDriver::Click("PopupMissionReward/ButtonNormal");
  EXPECT_EQ(Soft(), soft + 700);
  Run(1.0f);
  EXPECT_FALSE(UIMissionReward::isShow());
}

// The first click settles the reward, so the second neither pays nor asks for another ad. The ad's
// own payment is separate and also guarded against a repeated callback.
TEST_F(UIMissionRewardTest, ThePlainRewardPaysOnceAndItsInterstitialPaysOneRewardedAd) {
  Reward();
  Run(0.5f);
  const int soft = Soft();
  UiDriver::Click("PopupMissionReward/ButtonNormal");
  UiDriver::Click("PopupMissionReward/ButtonNormal");
  EXPECT_EQ(Soft(), soft + 100);
  ASSERT_EQ(ads.interstitials, std::vector<std::string>{"PopupMissionReward/no_thanks"});
  ads.rewardedShow();
  ads.rewardedShow();
  EXPECT_EQ(Soft(), soft + 100 + DataManager::SoftCurrencyByReward());
}

TEST_F(UIMissionRewardTest, EachDisplayedRewardHasOneCountDownAndTheNextComesTwoSecondsAfterAHide) {
  Reward();
  Reward(100.0f, 50);
  EXPECT_EQ(Popup().queued(), 1u);
  Run(5.2f);
  EXPECT_EQ(ads.videos, std::vector<std::string>{"PopupMissionReward/auto_JumpDistance"});
  EXPECT_EQ(Text("AutoAccept"), "ADS BREAKING!");
  ads.videoResult(Outcome::Success);
  // 1.8 s is still inside the gap: isShow stays true because a reward is waiting, and rewardData
  // still holds the old one. The next 0.6 s pass the 2 s mark.
  Run(1.8f);
  EXPECT_TRUE(UIMissionReward::isShow());
  EXPECT_EQ(Popup().rewardData().reward, 100);
  Run(0.6f);
  EXPECT_EQ(Text("Reward"), "REWARD: 50");
  EXPECT_EQ(Text("AutoAccept"), "VIDEO STARING IN IN 5 SECONDS FOR X15 REWARD ");
  Run(5.2f);
  EXPECT_EQ(ads.videos.size(), 2u);
}

// The video is requested before the pause but answered after it, so a late success must find
// nothing left to pay. The 3 s would be enough for the queued reward to appear.
TEST_F(UIMissionRewardTest, LeavingPlayDiscardsTheQueueAndTheRewardOnDisplayUnpaid) {
  Reward();
  Reward();
  Run(0.5f);
  UiDriver::Click("PopupMissionReward/ButtonScale");
  const int soft = Soft();
  GameStateManager::Pause();
  ads.videoResult(Outcome::Success);
  Run(3.0f);
  EXPECT_EQ(Soft(), soft);
  EXPECT_EQ(Popup().queued(), 0u);
  EXPECT_FALSE(UIMissionReward::isShow());
}

TEST_F(UIMissionRewardTest, ARewardArrivingWhileAnOfferIsUpIsDropped) {
  UIRequestMission::Request(*zone, nullptr, nullptr, 5);
  Run(0.5f);
  ASSERT_TRUE(UIRequestMission::isShow());
  Reward();
  EXPECT_FALSE(UIMissionReward::isShow());
  EXPECT_EQ(Popup().queued(), 0u);
}

}  // namespace
}  // namespace tarmac::test
