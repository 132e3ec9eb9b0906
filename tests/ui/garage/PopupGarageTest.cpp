/*
 * Runs the garage popup with three stock vehicles and checks selection, purchases with cash and
 * with videos, the level lock, wheels, play and the repair of the showroom car. The fixture opens
 * the popup, lets it settle and then records each vehicle the catalogue announces. Tests tap a
 * card first, because the buttons in the action row act on the current card, and then press one of
 * those buttons. Results are read from the shared catalogue, the user data, the save file and the
 * ads recorder. The repair tests hide the garage before they ask for the repair dialog.
 */
#include "ui/garage/PopupGarage.hpp"

#include <gtest/gtest.h>

#include "cars/CarDamageSaver.hpp"
#include "content/CarModels.hpp"
#include "content/DefaultCatalogues.hpp"
#include "content/PhysicsLayers.hpp"
#include "content/scenes/GarageScene.hpp"
#include "data/FileData.hpp"
#include "data/PaintDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/ui/garage/GaragePopupsFixture.hpp"
#include "ui/garage/PopupCashedUp.hpp"
#include "ui/garage/UIPaintListView.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/garage/UIVehicleListView.hpp"
#include "ui/garage/UIWheelListView.hpp"

namespace tarmac::test {
namespace {

class PopupGarageTest : public GaragePopupsTest {
 protected:
  void SetUp() override {
    GaragePopupsTest::SetUp();
    StockVehicles();
    garage = PopupGarage::instance();
    ASSERT_NE(garage, nullptr);
    garage->anim->Show();
    Settle();
    // Registered once the popup has settled, so announcements made while it opens are not
    // recorded. A null vehicle is noted as "-".
    VehicleDatas::OnChanged().Add(this, [this](VehicleBase* v) { announced.push_back(v ? v->id : "-"); });
  }
  UIVehicleListView& Carousel() { return *garage->vehicleListView; }
  UISelectItemCard* Card(int i) { return Carousel().cards()[static_cast<std::size_t>(i)].get(); }
  // A failed assertion returns from this helper only and the test goes on. The button must accept
  // the press, so a press on a refused button is a failure.
  static void Press(const engine::Ref<engine::ui::Button>& button) { ASSERT_TRUE(button->Press()); }
  static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button->gameObject()->activeSelf(); }
  std::string Current() { return Vehicles().current()->id; }

  PopupGarage* garage = nullptr;
  std::vector<std::string> announced;
};

// An unowned vehicle is only previewed; an owned one becomes the current vehicle and is saved.
TEST_F(PopupGarageTest, TappingAVehiclePreviewsOrSelectsIt) {
  ASSERT_EQ(Carousel().cards().size(), 3u);
  Press(Card(1)->button);
  EXPECT_EQ(Current(), "car_a");
  // A preview is announced once and leaves car_a current; the owned car_c below is announced twice
  // for a single tap.
  EXPECT_EQ(announced, std::vector<std::string>{"car_b"});
  EXPECT_TRUE(Carousel().buttonBuySoft->gameObject()->activeSelf());

  Vehicle(2).isOwner = true;
  announced.clear();
  Press(Card(2)->button);
  EXPECT_EQ(Current(), "car_c");
  EXPECT_EQ(announced, (std::vector<std::string>{"car_c", "car_c"}));
  const auto saved = ReadSave();
  ASSERT_TRUE(saved);
  bool selected = false;
  // The whole condition is or-ed in, so one entry with both the id and the flag is enough. Whether
  // other entries are flagged too is not checked.
  for (const VehicleData& v : saved->vehicleDatas) selected |= v.id == "car_c" && v.isSelected;
  EXPECT_TRUE(selected);
}

// One cash balance and whether it buys the vehicle priced at 1000.
struct SoftCase {
  const char* name;
  int balance;
  bool bought;
};

class PopupGarageSoftTest : public PopupGarageTest, public ::testing::WithParamInterface<SoftCase> {};

TEST_P(PopupGarageSoftTest, BuyingAVehicleWithCash) {
  SetSoft(GetParam().balance);
  // A nonzero starting value tells the two outcomes apart: a purchase resets the level points to
  // 0, a refusal leaves them at 3.
  User().set_levelPoint(3.0f);
  Press(Card(1)->button);
  Press(Carousel().buttonBuySoft);
  if (GetParam().bought) {
    EXPECT_EQ(Soft(), 0);
    EXPECT_TRUE(Vehicle(1).isOwner);
    EXPECT_EQ(Current(), "car_b");
    EXPECT_EQ(User().levelPoint(), 0.0f);
    EXPECT_TRUE(Carousel().buttonSelect->gameObject()->activeSelf()) << "the action row offers play";
    ASSERT_TRUE(ReadSave());
    EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), 0);
  } else {
    EXPECT_EQ(Soft(), GetParam().balance);
    EXPECT_FALSE(Vehicle(1).isOwner);
    EXPECT_EQ(Current(), "car_a");
    EXPECT_EQ(User().levelPoint(), 3.0f);
    EXPECT_EQ(Toast(), "Not enought Cash");
    EXPECT_TRUE(ShopShown());
  }
}

// The two rows stand on either side of the price: 1000 is enough and leaves 0, 999 is refused and
// stays untouched.
INSTANTIATE_TEST_SUITE_P(Table, PopupGarageSoftTest,
                         ::testing::Values(SoftCase{"exactly_the_price", 1000, true},
                                           SoftCase{"one_short", 999, false}),
                         [](const ::testing::TestParamInfo<SoftCase>& row) { return std::string(row.param.name); });

// Each finished video counts toward the vehicle; only the last one makes it the player's.
TEST_F(PopupGarageTest, VideosUnlockAVehicleOneByOne) {
  // For a vehicle sold for ads the price is a number of videos, and isOwnerPay counts those
  // already watched.
  Vehicle(2).price = 3;
  Press(Card(2)->button);
  EXPECT_EQ(Carousel().buttonBuyAdsPrice->text(), "WATCH 0/3");
  for (int watched = 1; watched <= 3; ++watched) {
    Press(Carousel().buttonBuyAds);
    ASSERT_EQ(ads.videos.back(), "VehicleList/car_c");
    // On the second pass the count is 1 here. Both failures leave it at 1, the success makes it 2
    // and the label reads "WATCH 2/3". The third success reaches the price, so ownership is
    // checked instead of the label.
    ads.videoResult(RewardedVideo::Outcome::Other);
    ads.videoResult(RewardedVideo::Outcome::NotAvailable);
    EXPECT_EQ(Vehicle(2).isOwnerPay, watched - 1) << "only a finished video counts";
    ads.videoResult(RewardedVideo::Outcome::Success);
    EXPECT_EQ(Vehicle(2).isOwnerPay, watched);
    if (watched < 3) {
      EXPECT_FALSE(Vehicle(2).isOwner);
      EXPECT_EQ(Carousel().buttonBuyAdsPrice->text(), "WATCH " + std::to_string(watched) + "/3");
    }
  }
  EXPECT_TRUE(Vehicle(2).isOwner);
  EXPECT_EQ(Current(), "car_c");
}

// The videos toward the current card's vehicle, and the purchase they complete, refill the card
// without taking its selection away.
TEST_F(PopupGarageTest, TheCurrentCardStaysSelectedThroughAPurchase) {
  // The pointer is kept across both videos and the purchase, so the cards must be refilled in
  // place. A rebuilt list would leave it pointing at a card that is gone.
  UISelectItemCard* card = Card(2);
  Press(card->button);
  Settle();
  for (int watched = 1; watched <= 2; ++watched) {
    Press(Carousel().buttonBuyAds);
    ads.videoResult(RewardedVideo::Outcome::Success);
    Settle();
    EXPECT_TRUE(card->isSelected()) << "after video " << watched;
    EXPECT_TRUE(card->checkmark->gameObject()->activeSelf()) << "after video " << watched;
  }
  EXPECT_TRUE(Vehicle(2).isOwner);
  EXPECT_EQ(Carousel().currentCard(), card);
}

// A vehicle above the player's level shows the level it needs and offers only the lock button; a
// purchase that still reaches the garage is refused. At that level it is for sale.
TEST_F(PopupGarageTest, AVehicleAboveThePlayersLevelIsNotSold) {
  Vehicle(1).unlockPrice = 3;
  Vehicle(2).unlockPrice = 3;
  // Level 2 is one below the level 3 that both vehicles need.
  User().levelData.set_level(2);
  SetSoft(1000);
  for (int i : {1, 2}) {
    Press(Card(i)->button);
    EXPECT_TRUE(Shown(Carousel().buttonLock)) << i;
    EXPECT_FALSE(Shown(Carousel().buttonBuySoft) || Shown(Carousel().buttonBuyAds)) << i;
    // Invoking the click event directly skips the hidden button, which Press would not. The
    // purchase handler itself must therefore refuse, even with the full 1000 in cash.
    Carousel().buttonBuySoft->onClick.Invoke();
    Carousel().buttonBuyAds->onClick.Invoke();
  }
  EXPECT_FALSE(Vehicle(1).isOwner);
  EXPECT_EQ(Soft(), 1000);
  EXPECT_TRUE(ads.videos.empty());

  // Reaching the needed level exactly is enough. The card is tapped again before buying, so the
  // action row is filled for the new level.
  User().levelData.set_level(3);
  Press(Card(1)->button);
  Press(Carousel().buttonBuySoft);
  EXPECT_TRUE(Vehicle(1).isOwner);
  EXPECT_EQ(Soft(), 0);
}

// A wheel short of cash opens the shop without the toast; a bought one goes on the current vehicle.
TEST_F(PopupGarageTest, BuyingAWheelPutsItOnTheCurrentVehicle) {
  // The entry belongs to the shared catalogue, so the carousel and the purchase see the values set
  // here.
  WheelBase& wheel = DataManager::WheelDatas()->list[1];
  wheel.currencyType = CurrencyType::Soft;
  wheel.price = 300;
  wheel.isOwner = false;
  wheel.isUnlocked = true;  // on sale
  // Tab 1 shows the wheels and takes the vehicle carousel off screen, which the two activity
  // checks below confirm.
  garage->SetTabIndex(1);
  Settle();
  UIWheelListView& wheels = *garage->wheelListView;
  ASSERT_TRUE(wheels.gameObject()->activeInHierarchy());
  EXPECT_FALSE(Carousel().gameObject()->activeInHierarchy());
  Press(wheels.cards()[1]->button);
  // One short of the price of 300. Unlike a vehicle purchase, this refusal must leave the toast
  // empty.
  SetSoft(299);
  Press(wheels.buttonBuySoft);
  EXPECT_TRUE(ShopShown());
  EXPECT_EQ(Toast(), "");
  EXPECT_FALSE(wheel.isOwner);
  SetSoft(300);
  Press(wheels.buttonBuySoft);
  EXPECT_TRUE(wheel.isOwner);
  EXPECT_EQ(Soft(), 0);
  // Vehicle(0) is still current, as no other vehicle was tapped. The fitted wheel is matched by
  // its prefab name against the catalogue entry's name.
  EXPECT_EQ(Vehicle(0).wheel()->prefabName, wheel.name);
}

TEST_F(PopupGarageTest, PlayScrollsBackToTheCurrentVehicleThenStartsTheRace) {
  // Neither tap is given time to settle, and car_b is not owned, so the carousel is disturbed
  // while car_a stays the current vehicle.
  Press(Card(1)->button);
  Press(Card(0)->button);
  Press(Carousel().buttonSelect);
  EXPECT_NE(GameStateManager::CurrentState(), GameState::Init) << "not before the scroll has ended";
  Settle();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);
}

// The repair button stands beside a showroom car under 95 % health; a repair hides it, deletes the
// car's damage file and runs the continuation.
TEST_F(PopupGarageTest, TheShowroomCarsRepair) {
  MakeCar();
  Step();
  // Ties the test car to the current vehicle, so its health counts as that of the current vehicle.
  driver->prefabId = "car_a";
  engine::GameObject* button = garage->repairButton->gameObject();
  const int full = DataManager::GameConfig()->healthPlayer();
  // Exactly 95 % still hides the button and 94 % shows it. The integer division needs a full
  // health of which these shares are whole numbers: 100 gives 95 and 94.
  driver->statistics.hp = full * 95 / 100;
  // The health is written straight into the statistics, so the garage has to be told about the car
  // again before the button follows.
  garage->OnCarChanged(driver);
  EXPECT_FALSE(button->activeSelf());
  driver->statistics.hp = full * 94 / 100;
  garage->OnCarChanged(driver);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FLOAT_EQ(PopupGarage::GetCurrentCarHPPercent(), driver->statistics.hpPercent());

  garage->anim->Hide();
  Settle();
  int repaired = 0;
  // The continuation counts its runs in a local variable, so the repair has to finish within this
  // test; exactly one run is expected.
  PopupGarage::ShowRepair([&repaired] { ++repaired; });
  Settle();
  ASSERT_TRUE(PopupCashedUp::IsShowing());
  // Far more than is needed, as the price is not the subject here.
  SetSoft(100000);
  Click("UIManager/PopupCashedUp/ButtonRepairByCash");
  Settle();
  EXPECT_EQ(repaired, 1);
  EXPECT_EQ(driver->statistics.hp, full);
  EXPECT_FALSE(car->canControl) << "the showroom car stays still";
  EXPECT_FALSE(button->activeSelf());
  // This test sets no level mode, and the item name ends in Time.
  EXPECT_EQ(ads.interstitials.back(), "gara/repair_car_popup__Time");
}

// While the showroom previews another vehicle, the race gate and the repair still concern the
// current vehicle: its saved damage counts, and the paid repair mends it, not the preview.
TEST_F(PopupGarageTest, TheRepairConcernsTheCurrentVehicleNotAPreview) {
  const int full = DataManager::GameConfig()->healthPlayer();
  CarDamageSaver damage;
  damage.id = "car_a";
  // A fifth of full health, which is read back as 0.2 below. The file is stored under the
  // vehicle's id and has to exist before the showroom builds the car.
  damage.hp = full / 5;
  FileData::Save(damage.id, damage);
  PhysicsLayers::Define();
  CarModels::Register();
  const engine::Prefab* model = DefaultCatalogues::Vehicles()->list[0].prefab();  // the game's own car
  // Both vehicles get the same real model under their own resource paths. The lambda copies the
  // pointer, because it runs later, when the showroom asks for the prefab; the model stays with
  // the catalogue.
  for (int i : {0, 1})
    engine::Resources::RegisterPrefab(Vehicle(i).resoucePath + "/" + Vehicle(i).id,
                                      [model](engine::Transform* parent) { return model->Instantiate(parent); });
  GarageScene::BuildShowRoom();
  Step();
  ASSERT_NE(garage->currentController(), nullptr);
  ASSERT_EQ(garage->currentController()->prefabId, "car_a");
  EXPECT_TRUE(garage->repairButton->gameObject()->activeSelf());

  Press(Card(1)->button);
  ASSERT_EQ(garage->currentController()->prefabId, "car_b") << "the showroom previews car_b";
  EXPECT_FALSE(garage->repairButton->gameObject()->activeSelf()) << "no repair for a preview";
  // The showroom holds car_b by now, so the 0.2 can only come from the saved damage of car_a.
  EXPECT_FLOAT_EQ(PopupGarage::GetCurrentCarHPPercent(), 0.2f) << "the race gate reads the current vehicle";

  // The balance is exactly the price at 0.2 health. A repair priced from another health would be
  // refused or leave a remainder, and the check for 0 would fail.
  SetSoft(GameplayController::GetRepairPrice(0.2f));
  garage->anim->Hide();
  Settle();
  // An empty continuation must be accepted too.
  PopupGarage::ShowRepair({});
  Settle();
  ASSERT_TRUE(PopupCashedUp::IsShowing());
  EXPECT_EQ(garage->currentController()->prefabId, "car_a") << "the showroom is back on the current vehicle";
  EXPECT_EQ(Carousel().currentCard(), Card(0));
  Click("UIManager/PopupCashedUp/ButtonRepairByCash");
  Settle();
  EXPECT_EQ(Soft(), 0);
  EXPECT_EQ(garage->currentController()->statistics.hp, full);
  // The load comes back empty once the damage file is deleted. If the file stayed, the health read
  // from it below would still be 0.2 and not 1.
  EXPECT_FALSE(FileData::Load<CarDamageSaver>("car_a")) << "the current vehicle's damage is mended";
  EXPECT_FLOAT_EQ(PopupGarage::GetCurrentCarHPPercent(), 1.0f);
}

}  // namespace
}  // namespace tarmac::test
