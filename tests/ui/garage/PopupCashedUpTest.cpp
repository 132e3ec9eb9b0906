/*
 * Clicks through the repair dialog and checks what its free and its paid button do to the car's
 * health, its control flag and the cash balance. SetUp leaves a car at 20 hp with control off, so
 * a repair shows up in both values. Open shows the dialog and lets it settle; a click then needs
 * another Settle, because the action follows the hide. The ads recorder only collects requests,
 * and the tests feed it the outcomes by hand, so the state between a click and its reward can be
 * inspected.
 */
#include "ui/garage/PopupCashedUp.hpp"

#include <gtest/gtest.h>

#include "content/GameWiring.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/ui/garage/GaragePopupsFixture.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

constexpr const char* kPopup = "UIManager/PopupCashedUp";

class PopupCashedUpTest : public GaragePopupsTest {
 protected:
  void SetUp() override {
    GaragePopupsTest::SetUp();
    MakeCar();
    Step();
    // Set after the first frame, so nothing that runs in it can overwrite the damage.
    driver->statistics.hp = 20;
    car->canControl = false;
    // The current level's mode names the ad items.
    DataManager::StageDatas()->list[1].levels[0].mode = GameMode::Trial;
    DataManager::StageDatas()->set_currentLevel(&DataManager::StageDatas()->list[1].levels[0]);
  }

  void Open(int price, bool canControl, const char* placement = "gara") {
    PopupCashedUp::Show(driver, price, canControl, placement);
    Settle();
  }
  int FullHealth() const { return DataManager::GameConfig()->healthPlayer(); }
};

TEST_F(PopupCashedUpTest, ShowsTheOfferWithTheFreeAndThePaidRepair) {
  Open(250, false);
  EXPECT_TRUE(PopupCashedUp::IsShowing());
  EXPECT_EQ(Text(std::string(kPopup) + "/Title"), "SERIOUSLY DAMAGED!");
  EXPECT_EQ(Text(std::string(kPopup) + "/Message"), "<i>WATCH VIDEO ADS TO FREE REPAIR!</i>");
  EXPECT_EQ(Text(std::string(kPopup) + "/ButtonRepairByAds/Text"), "FREE");
  EXPECT_EQ(Text(std::string(kPopup) + "/ButtonRepairByCash/Text"), "-250 $");
}

// The video starts once the dialog has hidden; only a finished video repairs, with the request's
// control rule.
TEST_F(PopupCashedUpTest, AFinishedVideoRepairsForFree) {
  // With no cash at all, a repair that succeeds cannot have been paid for.
  SetSoft(0);
  Open(250, false);
  Click(std::string(kPopup) + "/ButtonRepairByAds");
  ASSERT_EQ(ads.videos.size(), 0u) << "not before the hide";
  Settle();
  EXPECT_FALSE(PopupCashedUp::IsShowing());
  // The placement comes first and the level's mode last: "gara" and Trial give this name. The
  // interstitial after a paid repair has two underscores before the mode.
  ASSERT_EQ(ads.videos, std::vector<std::string>{"gara/repair_car_popup_Trial"});
  // The outcomes all go to the same request, so a failed one must leave the repair pending for the
  // success that follows.
  for (auto outcome : {RewardedVideo::Outcome::NotAvailable, RewardedVideo::Outcome::NoInternet,
                       RewardedVideo::Outcome::Other}) {
    ads.videoResult(outcome);
    EXPECT_EQ(driver->statistics.hp, 20);
  }
  ads.videoResult(RewardedVideo::Outcome::Success);
  EXPECT_EQ(driver->statistics.hp, FullHealth());
  EXPECT_FALSE(car->canControl) << "the garage keeps the car still";
  EXPECT_EQ(Soft(), 0);
}

TEST_F(PopupCashedUpTest, APaidRepairDebitsThePriceThenAsksForAnInterstitial) {
  SetSoft(250);
  Open(250, true, "in_game");
  Click(std::string(kPopup) + "/ButtonRepairByCash");
  Settle();
  EXPECT_EQ(driver->statistics.hp, FullHealth());
  EXPECT_TRUE(car->canControl) << "play gives control back";
  EXPECT_EQ(Soft(), 0);
  ASSERT_EQ(ads.interstitials, std::vector<std::string>{"in_game/repair_car_popup__Trial"});
  EXPECT_TRUE(ads.videos.empty());

  // Served by a rewarded format: the ad reward on top.
  ads.interResult(EndScreenAds::Outcome::Success, false);
  EXPECT_EQ(Soft(), 0);
  ads.interResult(EndScreenAds::Outcome::Success, true);
  EXPECT_EQ(Soft(), DataManager::SoftCurrencyByReward());
}

TEST_F(PopupCashedUpTest, TooLittleCashRepairsNothingAndOpensTheShop) {
  // One short of the price of 250.
  SetSoft(249);
  Open(250, true);
  Click(std::string(kPopup) + "/ButtonRepairByCash");
  Settle();
  EXPECT_EQ(driver->statistics.hp, 20);
  EXPECT_EQ(Soft(), 249);
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_EQ(Toast(), "Not enought Cash");
  EXPECT_TRUE(ShopShown());
}

// Each request replaces the buttons: only the last one's car and price are live.
TEST_F(PopupCashedUpTest, TheLastRequestOwnsTheButtons) {
  Open(100, false);
  Click(std::string(kPopup) + "/ButtonRepairByAds");
  Settle();
  // The first request passed 100 and no control. A leftover listener for it that ran first would
  // cut the 300 to 200, too little for this price, and the car would not get control back.
  PopupCashedUp::Show(driver, 300, true, "in_game");
  Settle();
  EXPECT_EQ(Text(std::string(kPopup) + "/ButtonRepairByCash/Text"), "-300 $");
  SetSoft(300);
  Click(std::string(kPopup) + "/ButtonRepairByCash");
  Settle();
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(car->canControl);
}

// The game's own wiring: the player's driver opens the dialog at the price of its health, and not
// again while it is up.
TEST_F(PopupCashedUpTest, TheDriverOpensItDuringPlayOnce) {
  WireGame();
  Wire();
  DriverGameLink* game = Wiring<DriverGameLink>::Get();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->RepairPopupShowing());
  game->ShowRepairPopup(*driver, 0.2f);
  Settle();
  EXPECT_TRUE(game->RepairPopupShowing());
  // The expected label is computed from the same health fraction, 0.2, so a change of the price
  // formula does not break the test.
  EXPECT_EQ(Text(std::string(kPopup) + "/ButtonRepairByCash/Text"),
            "-" + std::to_string(GameplayController::GetRepairPrice(0.2f)) + " $");
  Click(std::string(kPopup) + "/ButtonRepairByAds");
  Settle();
  EXPECT_FALSE(game->RepairPopupShowing());
  // The placement "in_game" is supplied by the link, since the caller passes only the driver and
  // the health.
  EXPECT_EQ(ads.videos, std::vector<std::string>{"in_game/repair_car_popup_Trial"});
}

}  // namespace
}  // namespace tarmac::test
