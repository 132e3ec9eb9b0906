// The gift box popup: the buttons its actions offer, a claim that opens the box once, the hide.
#include "ui/results/PopupReward.hpp"

#include <gtest/gtest.h>

#include "data/ItemData.hpp"
#include "tests/ui/results/EndScreenFixture.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

using PopupRewardTest = EndScreenTest;

TEST_F(PopupRewardTest, TheGiftBoxOffersWhatItsActionsAllowAndOpensOnceWhenClaimed) {
  ItemData item;
  item.id = "wheel_b";
  int claimed = 0;
  PopupReward::Show(item, [&claimed] { ++claimed; }, {}, "NEW WHEEL", "", nullptr, nullptr, false, 1.0f);
  Run(0.5f);
  EXPECT_EQ(Text("PopupReward/Texts/Title"), "NEW WHEEL");
  EXPECT_FALSE(Visible("PopupReward/Texts/Description"));
  EXPECT_TRUE(Visible("PopupReward/ButtonClaim"));
  EXPECT_FALSE(Visible("PopupReward/ButtonClaimByAds"));
  EXPECT_FALSE(Visible("PopupReward/ButtonClose"));

  UiDriver::Click("PopupReward/ButtonClaim");
  PopupReward::instance()->Claim(0.25f);
  Run(1.2f);  // the shake, then the reward rises
  EXPECT_EQ(claimed, 1);
  EXPECT_FLOAT_EQ(PopupReward::RewardTransform()->localPosition().y, 150.0f);
  Run(2.5f);
  EXPECT_EQ(PopupReward::animStatus(), UIAnimStatus::IsHide);
}

}  // namespace
}  // namespace tarmac::test
