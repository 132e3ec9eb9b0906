// The dashboard through the screen: what it reads from the player's car, its buttons and their ads,
// the widgets it shows by the gameplay state, and the police warning.
#include <gtest/gtest.h>

#include "engine/core/Find.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/ui/dashboard/DashboardFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

TEST_F(DashboardTest, SpeedReadsInThePackagesUnitAndDisplayScale) {
  struct Case {
    vehicle::SpeedUnit unit;
    float scale;
    float kmh;
    const char* number;
    const char* label;
  };
  // The last case fixes the order of scaling and rounding: 40.4 x 2 = 80.8 reads 81, while
  // rounding first would give 80. In miles, 100 km/h is about 62.1 and reads 62.
  for (const Case& c : {Case{vehicle::SpeedUnit::KMH, 1.0f, 100.0f, "100", "KM/H"},
                        Case{vehicle::SpeedUnit::MPH, 1.0f, 100.0f, "62", "MP/H"},
                        Case{vehicle::SpeedUnit::KMH, 2.0f, 40.4f, "81", "KM/H"}}) {
    // The settings are shared and keep their values between cases, so each case writes both of
    // them.
    vehicle::VehiclePackage::settings().units = c.unit;
    vehicle::VehiclePackage::settings().speedDisplayScale = c.scale;
    car->set_speed(c.kmh);
    // Called directly, with no frame after set_speed, so physics cannot change the speed before it
    // is shown.
    engine::FindObjectOfType<UIDashboard>()->UpdateSpeed(driver);
    EXPECT_EQ(Ui::ReadText("Dashboard/SpeedValue"), c.number) << c.kmh;
    EXPECT_EQ(Ui::ReadText("Dashboard/SpeedLabel"), c.label);
  }
}

TEST_F(DashboardTest, RepairIsOfferedBelowEightyPercentAndAVideoRepairsTheCar) {
  const int full = driver->statistics.maxHp();
  // Multiplying before dividing matters with whole numbers: 79 / 100 alone would be 0. With a
  // maximum of 100 this gives 79, just under the limit.
  driver->statistics.hp = full * 79 / 100;
  Step();
  ASSERT_TRUE(Ui::IsVisible("Dashboard/ButtonRepair"));
  Ui::Click("Dashboard/ButtonRepair");
  ASSERT_EQ(ads.videos, (std::vector<std::string>{"in_game/" + Item("repair_car_button")}));

  ads.videoResult(RewardedVideo::Outcome::NotAvailable);
  Step();
  EXPECT_LT(driver->statistics.hp, full) << "only a watched video repairs";
  // Control is taken away first to show that the repair gives it back together with the hit
  // points. The same video request is then answered a second time, now with success.
  car->canControl = false;
  ads.videoResult(RewardedVideo::Outcome::Success);
  Step();
  EXPECT_EQ(driver->statistics.hp, full);
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(Ui::IsVisible("Dashboard/ButtonRepair"));
}

TEST_F(DashboardTest, ResetRightsAnOverturnedCar) {
  // Half a turn about z points the car's up axis straight down, so up().y starts at -1. The 0.9
  // below accepts a remaining tilt of about 25 degrees.
  car->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
  Step();
  Run(1.0f);  // past the reset cooldown of the level's start
  Ui::Click("Dashboard/ButtonReset");
  Step(2);
  EXPECT_GT(car->transform()->up().y, 0.9f);
}

TEST_F(DashboardTest, QuitAsksThenQuitsTheMissionEvenWithoutAnAdAndPaysOnlyForARewardedServe) {
  EXPECT_FALSE(Ui::IsVisible("Dashboard/ButtonSkip")) << "no mission in free roam";
  // The flag is set before the state, so whatever reacts to the state change already finds a
  // mission under way.
  quests->doing = true;
  GameplayController::SetState(GameplayController::State::DoingQuest);
  Step();
  ASSERT_TRUE(Ui::IsVisible("Dashboard/ButtonSkip"));
  EXPECT_TRUE(Ui::IsVisible("Dashboard/QuestStats/TimeOut"));

  Ui::Click("Dashboard/ButtonSkip");
  Run(1.0f);
  EXPECT_EQ(Ui::ReadText("PopupMessage/Title"), "QUIT");  // the box shows its texts in capitals
  EXPECT_EQ(Ui::ReadText("PopupMessage/Message"), "DO YOU WAIT TO QUIT MISSION?");
  // The balance is read before the confirmation, so a payment made by the quit itself would show
  // up below.
  const int soft = Soft();
  Ui::Click("PopupMessage/ButtonConfirm");
  Run(1.0f);
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"in_game/" + Item("skip_mission")}));
  // No serve has been reported yet at this point: the mission ends on the player's answer and does
  // not wait for the ad.
  EXPECT_FALSE(quests->doing) << "the player's mission is quit";
  EXPECT_EQ(Soft(), soft);

  // Two serve reports arrive for the one request, and the balance may rise by one reward for both.
  ads.rewardedShow();
  ads.rewardedShow();
  Run(2.0f);
  EXPECT_EQ(Soft(), soft + DataManager::SoftCurrencyByReward()) << "one credit per request";
}

TEST_F(DashboardTest, HomeAsksThenGoesBackToTheGarage) {
  Ui::Click("Dashboard/ButtonHome");
  Run(1.0f);
  EXPECT_EQ(Ui::ReadText("PopupMessage/Title"), "BACK TO GARAGE");
  // The list of ads at the end holds a single entry, so cancelling must not ask for one either.
  Ui::Click("PopupMessage/ButtonCancel");
  Run(1.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

  Ui::Click("Dashboard/ButtonHome");
  Run(1.0f);
  Ui::Click("PopupMessage/ButtonConfirm");
  Run(1.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"in_game/" + Item("back_home")}));
}

TEST_F(DashboardTest, AMegarampOfferHidesTheMinimapUntilFreeRoam) {
  quests->doing = true;  // the fake holds a quest of every mode
  GameplayController::SetState(GameplayController::State::AcceptQuest);
  EXPECT_FALSE(Ui::IsVisible("Dashboard/MiniMap"));
  // Flag and state go back together, in the same order as above, so the state change finds no
  // mission left.
  quests->doing = false;
  GameplayController::SetState(GameplayController::State::FreeRun);
  // This reads the minimap's own switch, while the check above asks whether it can be seen on the
  // screen.
  EXPECT_TRUE(engine::FindObjectOfType<UIDashboard>()->miniMap->activeSelf());
}

TEST_F(DashboardTest, APoliceChasePulsesTheMinimapUntilAnyOtherMessage) {
  UIDashboard* dash = engine::FindObjectOfType<UIDashboard>();
  Player::messages().Invoke(Player::MessageType::PoliceTrace, nullptr);
  // The pulse keeps moving the alpha, so after half a second the test asks for more than 0 and not
  // for an exact value.
  Run(0.5f);
  EXPECT_TRUE(dash->miniMapWarning->gameObject()->activeSelf());
  EXPECT_GT(dash->miniMapWarning->color().a, 0.0f);
  EXPECT_TRUE(engine::Tweens::IsTweening(dash->miniMapWarning.get()));

  // No frame runs after this message, so its handler must both hide the warning and stop the
  // tween. A tween left behind would go on changing the hidden image.
  Player::messages().Invoke(Player::MessageType::None, nullptr);
  EXPECT_FALSE(dash->miniMapWarning->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Tweens::IsTweening(dash->miniMapWarning.get()));
}

}  // namespace
}  // namespace tarmac::test
