// The booster buttons of the drive on the dashboard's play scene: one stock per kind on every button,
// the rewarded refill of an empty stock, the touch that uses a booster, and what stops a use.
#include <gtest/gtest.h>

#include "cars/PlayerStatisticsId.hpp"
#include "data/UserData.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/ui/dashboard/DashboardFixture.hpp"
#include "ui/controls/UIBoosterButton.hpp"

namespace tarmac::test {
namespace {

// Works on the buttons of the built driving interface and writes stocks straight into the live
// user data, so each test has to publish the stock it starts from.
class BoosterTest : public DashboardTest {
 protected:
  static UIBoosterButton* Button(const char* kind) {
    return Ui::Find(std::string(kind) + "/Booster")->GetComponent<UIBoosterButton>();
  }
  // Writing the fields alone tells no button, so one button of each kind is asked to read them
  // again. Both stocks are set on each call; pass 0 for a kind that should be empty.
  static void Publish(UserData& user, float shield, int nitro) {
    user.shield = shield;
    user.nitro = nitro;
    Button("Nitro")->UpdateData();
    Button("Shield")->UpdateData();
  }
  UserData& user() { return *DataManager::UserData(); }
};

TEST_F(BoosterTest, EveryButtonOfAKindShowsTheStockAndAVideoRefillsAnEmptyOne) {
  engine::GameObject* second = engine::GameObject::Create("SecondNitro");
  // The object stays inactive until its kind is set, so the component first wakes up as a Nitro
  // button.
  second->SetActive(false);
  auto* other = second->AddComponent<UIBoosterButton>();
  other->type = UIBoosterButton::BoosterType::Nitro;
  second->SetActive(true);

  Publish(user(), 0.0f, 0);
  EXPECT_EQ(other->amount(), 0);
  ASSERT_TRUE(Ui::IsVisible("Nitro/ButtonAds"));
  EXPECT_EQ(Ui::ReadText("Nitro/ButtonAds/Text"), "+2");
  Ui::Click("Nitro/ButtonAds");
  ASSERT_EQ(ads.videos, (std::vector<std::string>{"Nitro/" + Item("Nitro")}));
  // One video request is answered twice here. The failed outcome leaves the stock at 0, and the
  // later success adds the promised 2.
  ads.videoResult(RewardedVideo::Outcome::NoInternet);
  EXPECT_EQ(user().nitro, 0);
  ads.videoResult(RewardedVideo::Outcome::Success);
  EXPECT_EQ(user().nitro, 2);
  // The test refreshes nothing after the video, so the refill itself has to reach this second
  // button too.
  EXPECT_EQ(other->amount(), 2);
  EXPECT_EQ(Ui::ReadText("Nitro/Booster/Stock/Count"), "2");
  EXPECT_FALSE(Ui::IsVisible("Nitro/ButtonAds"));
}

TEST_F(BoosterTest, AnyContactUsesOnTouchAndClickOnReleaseButNotWhileOneRuns) {
  Publish(user(), 0.0f, 5);
  Ui::Press("Nitro/Booster");
  EXPECT_EQ(user().nitro, 4) << "a touch coming onto the button uses it";
  EXPECT_TRUE(car->nitro.energy() > 0.0f);
  EXPECT_EQ(vehicle::InputManager::inputs()->boostInput, 1.0f);
  Ui::Release("Nitro/Booster");

  // From here the press must leave the stock at 4 and the release take it to 3. In the mode
  // before, the press had already taken 5 to 4 and the release took nothing.
  Button("Nitro")->activeBy = UIBoosterButton::ActiveBy::Click;
  Ui::Press("Nitro/Booster");
  EXPECT_EQ(user().nitro, 4);
  Ui::Release("Nitro/Booster");
  EXPECT_EQ(user().nitro, 3);

  Player::RaiseEvent(PlayerStatisticsId::NITROSTATE, 1.0f);
  Ui::Click("Nitro/Booster");
  EXPECT_EQ(user().nitro, 3) << "not while a nitro runs";
  // The time event carries the fraction shown by the process image. The state event with 0 empties
  // it, whatever fraction came last.
  Player::RaiseEvent(PlayerStatisticsId::NITROTIME, 0.4f);
  EXPECT_FLOAT_EQ(Button("Nitro")->processImage->fillAmount(), 0.4f);
  Player::RaiseEvent(PlayerStatisticsId::NITROSTATE, 0.0f);
  EXPECT_FLOAT_EQ(Button("Nitro")->processImage->fillAmount(), 0.0f);
}

TEST_F(BoosterTest, AShieldStockShowsWholeUnitsAndItsLastFractionOffersTheVideo) {
  Publish(user(), 1.7f, 0);
  EXPECT_EQ(Ui::ReadText("Shield/Booster/Stock/Count"), "1");
  Ui::Click("Shield/Booster");
  // One use takes a whole unit, 1.7 - 1 = 0.7. The rest is less than one unit, so the button
  // counts as empty and the video is offered. The tolerance covers float rounding in the
  // subtraction.
  EXPECT_NEAR(user().shield, 0.7f, 1e-5f);
  EXPECT_TRUE(Ui::IsVisible("Shield/ButtonAds"));
  EXPECT_EQ(vehicle::InputManager::inputs()->boostInput, 0.0f) << "a shield asks for no boost";
}

TEST_F(BoosterTest, NothingIsSpentWithoutAPlayersCarOrOutsidePlay) {
  Publish(user(), 2.0f, 2);
  engine::Destroy(driver->gameObject());
  // Destruction takes effect with this frame. The fixture's driver pointer dangles afterwards and
  // must not be used below.
  Step();
  ASSERT_EQ(GameplayController::PlayerController(), nullptr);
  Ui::Click("Nitro/Booster");
  Ui::Click("Shield/Booster");
  EXPECT_EQ(user().nitro, 2);
  EXPECT_FLOAT_EQ(user().shield, 2.0f);

  GameStateManager::Main();
  Step();
  // Called directly, without a pointer event, so the refusal has to come from the use itself.
  Button("Nitro")->ActiveBuff();
  EXPECT_EQ(user().nitro, 2);
}

}  // namespace
}  // namespace tarmac::test
