/*
 * Tests the popup that offers two suggested vehicles beside the current one: when it may open, how
 * its slots show prices, and what buying or declining does. SetUp has the catalogue choose its
 * suggestions from the stock vehicles, which gives Vehicle(1) and Vehicle(2), the first for 1000
 * cash and the second for two videos. Show may refuse to open, so tests of a refusal call it
 * directly, while Open also requires that the popup is up. A purchase clears both suggestions and
 * closes the popup, whereas declining closes it and keeps them.
 */
#include "ui/garage/PopupSelectNewUnlock.hpp"

#include <gtest/gtest.h>

#include "data/GameConfig.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "tests/ui/garage/GaragePopupsFixture.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"

namespace tarmac::test {
namespace {

class PopupSelectNewUnlockTest : public GaragePopupsTest {
 protected:
  void SetUp() override {
    GaragePopupsTest::SetUp();
    StockVehicles();
    offer = PopupSelectNewUnlock::instance();
    ASSERT_NE(offer, nullptr);
    Vehicles().SetSuggestionUnlock();
    ASSERT_TRUE(PopupSelectNewUnlock::IsTimeToShow());
  }
  // True while the popup is still fading in or out as well, so callers let the animation settle
  // before they check for a hidden popup.
  bool Up() const { return offer->anim->status() != UIAnimStatus::IsHide; }
  void Open() {
    offer->Show();
    Settle();
    ASSERT_TRUE(Up());
  }
  static void Press(const engine::Ref<engine::ui::Button>& button) { ASSERT_TRUE(button->Press()); }

  PopupSelectNewUnlock* offer = nullptr;
};

TEST_F(PopupSelectNewUnlockTest, ItWaitsForTheFirstVehicleChoiceAndBothSuggestions) {
  // The first vehicle choice is switched on but has not been shown, which holds the offer back
  // although both suggestions exist.
  DataManager::GameConfig()->set_FTUE_CharacterSelect(true);
  PopupSelectFTUE::set_IsShowed(false);
  offer->Show();
  Settle();
  EXPECT_FALSE(Up());

  // With that condition out of the way, the missing first suggestion alone must stop the popup.
  DataManager::GameConfig()->set_FTUE_CharacterSelect(false);
  Vehicles().set_newVehicleUnlocked_01(nullptr);
  offer->Show();
  Settle();
  EXPECT_FALSE(Up());

  Vehicles().SetSuggestionUnlock();
  Open();
  EXPECT_TRUE(Sent(AnalyticsEvents::PURCHASE_VEHICLE_OFFERS));
  EXPECT_EQ(offer->newVehicleSelect_00->data(), &Vehicle(1));
  EXPECT_EQ(offer->newVehicleSelect_01->data(), &Vehicle(2));
}

// The first slot reads "WATCH 0/2", the second "0/2"; a cash price shows as it is.
TEST_F(PopupSelectNewUnlockTest, TheSlotsShowTheirPrices) {
  // Currency and price are swapped together, so the first slot gets the ad vehicle and the second
  // the cash one. Swapping back then tests each slot with the other currency.
  std::swap(Vehicle(1).currencyType, Vehicle(2).currencyType);
  std::swap(Vehicle(1).price, Vehicle(2).price);
  Open();
  EXPECT_EQ(offer->newVehicleSelect_00->buyAdsPrice->text(), "WATCH 0/2");
  EXPECT_EQ(offer->newVehicleSelect_01->buySoftPrice->text(), "1000");
  std::swap(Vehicle(1).currencyType, Vehicle(2).currencyType);
  std::swap(Vehicle(1).price, Vehicle(2).price);
  // Refills the open popup in place. The second slot must also hide the cash button left from the
  // first filling.
  offer->FillData();
  EXPECT_EQ(offer->newVehicleSelect_00->buySoftPrice->text(), "1000");
  EXPECT_EQ(offer->newVehicleSelect_01->buyAdsPrice->text(), "0/2");
  EXPECT_FALSE(offer->newVehicleSelect_01->buySoft->gameObject()->activeSelf());
}

TEST_F(PopupSelectNewUnlockTest, BuyingASuggestionWithCashClearsBothSuggestions) {
  Open();
  // One short of the price; the refusal leaves the vehicle for sale, so the same button works
  // again with 1000.
  SetSoft(999);
  Press(offer->newVehicleSelect_00->buySoft);
  EXPECT_TRUE(Sent(AnalyticsEvents::PURCHASE_VEHICLE_NOT_ENOUGH_SOFT));
  EXPECT_EQ(Toast(), "Not enought Cash");
  EXPECT_FALSE(Vehicle(1).isOwner);
  SetSoft(1000);
  User().set_levelPoint(2.0f);
  Press(offer->newVehicleSelect_00->buySoft);
  EXPECT_TRUE(Sent(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_SOFT));
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(Vehicle(1).isOwner);
  EXPECT_EQ(Vehicles().current(), &Vehicle(1));
  EXPECT_EQ(User().levelPoint(), 0.0f);
  // The suggestions are gone as soon as the purchase is made, before the popup has finished
  // hiding.
  EXPECT_FALSE(PopupSelectNewUnlock::IsTimeToShow());
  Settle();
  EXPECT_FALSE(Up());
}

TEST_F(PopupSelectNewUnlockTest, VideosBuyTheSecondSuggestion) {
  Open();
  Press(offer->newVehicleSelect_01->buyAds);
  EXPECT_TRUE(Sent(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_AD_CLICK));
  ASSERT_EQ(ads.videos.back(), "PopupSelectNewUnlock/car_c");
  // A video that was not available does not count, and the request still takes the success that
  // follows.
  ads.videoResult(RewardedVideo::Outcome::NotAvailable);
  EXPECT_EQ(Vehicle(2).isOwnerPay, 0);
  ads.videoResult(RewardedVideo::Outcome::Success);
  EXPECT_EQ(offer->newVehicleSelect_01->buyAdsPrice->text(), "1/2");
  // Each video needs its own press. This one brings the count to the price of 2 and makes the
  // vehicle the player's.
  Press(offer->newVehicleSelect_01->buyAds);
  ads.videoResult(RewardedVideo::Outcome::Success);
  EXPECT_TRUE(Vehicle(2).isOwner);
  EXPECT_EQ(Vehicles().current(), &Vehicle(2));
  // One event for each finished video; the unavailable one adds none.
  EXPECT_EQ(Events(AnalyticsEvents::PURCHASE_VEHICLE_CONFIRM_AD_SUCCESS).size(), 2u);
}

// Declining keeps the suggestions; the hide announces the current vehicle again.
TEST_F(PopupSelectNewUnlockTest, DecliningKeepsTheSuggestions) {
  Open();
  std::vector<VehicleBase*> announced;
  // Added after the popup has opened, so only what the hide announces is recorded.
  VehicleDatas::OnChanged().Add(this, [&announced](VehicleBase* v) { announced.push_back(v); });
  // In the slot of the current vehicle, the cash button is the one that declines.
  Press(offer->uiCurrent->buySoft);
  Settle();
  EXPECT_FALSE(Up());
  EXPECT_TRUE(Sent(AnalyticsEvents::PURCHASE_VEHICLE_NO_THANK));
  EXPECT_TRUE(PopupSelectNewUnlock::IsTimeToShow());
  EXPECT_EQ(announced, std::vector<VehicleBase*>{&Vehicle(0)});
}

// A suggestion the player bought in the garage meanwhile is never offered again.
TEST_F(PopupSelectNewUnlockTest, AnOwnedSuggestionIsNotOffered) {
  Vehicle(1).isOwner = true;
  Vehicle(0).isOwner = true;
  // Shrinking the list destroys Vehicle(2), so it must not be used from here on. Both vehicles
  // left are owned, which leaves nothing new to suggest.
  Vehicles().list.resize(2);  // no other vehicle to suggest: the stored ids stay
  offer->Show();
  Settle();
  EXPECT_FALSE(Up());
}

}  // namespace
}  // namespace tarmac::test
