// The item reward panel at the end of a completed mission: a full bar revealed and claimed for a
// video, the bonus video, skipping a full bar, a vehicle's claim, and everything owned.
#include "ui/results/UIReward.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/PaintDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "framework/GameSettings.hpp"
#include "tests/ui/results/EndScreenFixture.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;
using Outcome = RewardedVideo::Outcome;

class UIRewardTest : public EndScreenTest {
 protected:
  static UIReward& Panel() { return *UIEndGame::instance()->uiReward; }
  // Sets the target and its progress as an earlier run left them.
  static void Progress(const std::string& id, int collected) {
    GameSettings::Set(SettingsKeys::REWARD_ID, std::string_view(id));
    GameSettings::Set(SettingsKeys::Collected(id), collected);
  }
  template <class T>
  static bool Owned(const std::vector<T>& items, const std::string& id) {
    return std::any_of(items.begin(), items.end(), [&id](const T& item) { return item.id == id && item.isOwner; });
  }
  void Complete() {
    StartMission();
    EndMission(true, 0, 100, 0);
  }
};

TEST_F(UIRewardTest, AFullBarIsRevealedAndAVideoClaimsTheItemOnceAndSavesIt) {
  Progress("wheel_b", 1);
  Complete();
  Run(2.5f);  // the bar fills while it shakes
  EXPECT_EQ(Text("UIEndGame/UIReward/ProcessReward/Percent"), "100");
  Run(1.0f);
  EXPECT_FALSE(Visible("UIEndGame/UIReward/ProcessReward"));
  EXPECT_TRUE(Visible("UIEndGame/UIReward/ButtonNoThanks"));
  Run(6.0f);  // the revealed item waits for the player
  ASSERT_TRUE(Visible("UIEndGame/UIReward"));

  UiDriver::Click("UIEndGame/UIReward/ButtonClaimByAd");
  ASSERT_EQ(ads.videos.back(), "UIReward/collected_wheel_b");
  ads.videoResult(Outcome::NotAvailable);
  EXPECT_FALSE(Owned(DataManager::WheelDatas()->list, "wheel_b"));
  auto result = ads.videoResult;
  result(Outcome::Success);
  result(Outcome::Success);
  EXPECT_TRUE(Owned(DataManager::WheelDatas()->list, "wheel_b"));
  EXPECT_EQ(DataManager::WheelDatas()->current()->id, "wheel_b");
  EXPECT_EQ(GameSettings::Get(SettingsKeys::TOTAL_CLAIM), 1);
  EXPECT_NE(GameSettings::Get(SettingsKeys::REWARD_ID), "wheel_b");
  EXPECT_TRUE(Owned(ReadSave()->wheelDatas, "wheel_b"));
  Run(1.0f);
  EXPECT_TRUE(Visible("UIEndGame/UIResult"));
  PressThrough();
}

TEST_F(UIRewardTest, TheBonusVideoAddsItsShareOnceAndNoThanksOnAFullBarSkipsTheItem) {
  Progress("wheel_b", 0);
  Complete();
  Run(3.0f);
  EXPECT_EQ(Text("UIEndGame/UIReward/ProcessReward/Percent"), "50");
  UiDriver::Click("UIEndGame/UIReward/ButtonAddProcessByAd");
  auto result = ads.videoResult;
  result(Outcome::Success);
  result(Outcome::Success);
  EXPECT_EQ(Panel().collected(), 2);
  Run(3.0f);
  const int index = Panel().target().held()->index;
  UiDriver::Click("UIEndGame/UIReward/ButtonNoThanks");
  EXPECT_FALSE(Owned(DataManager::WheelDatas()->list, "wheel_b"));
  EXPECT_EQ(GameSettings::Get(SettingsKeys::LAST_CLAIM_INDEX), index);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::TOTAL_CLAIM), 0);
  PressThrough();
}

TEST_F(UIRewardTest, AVehicleClaimLowersTheLevelPointButNotBelowZeroAndCarriesTheExcess) {
  Progress("car_b", 2);  // one more than the need of 2
  User().set_levelPoint(0.3f);
  Complete();
  Run(3.5f);
  UiDriver::Click("UIEndGame/UIReward/ButtonClaimByAd");
  ads.videoResult(Outcome::Success);
  EXPECT_TRUE(Owned(DataManager::VehicleDatas()->list, "car_b"));
  EXPECT_FLOAT_EQ(User().levelPoint(), 0.0f);
  // The excess goes on toward the next item, whose need is now 4.
  Run(0.5f);
  EXPECT_TRUE(Visible("UIEndGame/UIReward"));
  EXPECT_EQ(Panel().collected(), 1);
  PressThrough();
}

TEST_F(UIRewardTest, WithEverythingOwnedThePanelStaysClosedAndTheResultFollows) {
  DataManager::WheelDatas()->UnlockAll();
  DataManager::VehicleDatas()->UnlockAll();
  DataManager::PaintDatas()->UnlockAll();
  const int soft = Soft();
  Complete();
  Run(0.6f);
  EXPECT_FALSE(Visible("UIEndGame/UIReward"));
  EXPECT_TRUE(Visible("UIEndGame/UIResult"));
  PressThrough();
  EXPECT_EQ(Soft(), soft + 137);
}

}  // namespace
}  // namespace tarmac::test
