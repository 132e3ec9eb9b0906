/*
 * Drives the upgrade rows of the garage popup by clicks and reads back their labels, pips and
 * buttons along with the player's money and save. Each test starts with the popup settled and
 * vehicle 0 selected. A purchase goes from the row to the track's level and then out through the
 * upgrade event, which the info bars also listen to. Tests that set a level directly must select
 * the vehicle again, because writing the field announces nothing.
 */
#include "ui/garage/UIUpgradeItem.hpp"

#include <gtest/gtest.h>

#include "framework/AnalyticsEvents.hpp"
#include "tests/ui/garage/GaragePopupsFixture.hpp"
#include "ui/garage/UIUpgradeInfo.hpp"
#include "ui/garage/UpgradeStep.hpp"

namespace tarmac::test {
namespace {

const std::string kRow = "UIManager/PopupGarage/Upgrades/Row0";

class UIUpgradeItemTest : public GaragePopupsTest {
 protected:
  void SetUp() override {
    GaragePopupsTest::SetUp();
    // The vehicles must be stocked before the popup shows, and the selection comes last, once the
    // rows have settled and can fill from it.
    StockVehicles();
    Anim("UIManager/PopupGarage")->Show();
    Settle();
    Vehicles().SetChanged(&Vehicle(0));
  }
  static UIAnim* Anim(const std::string& path) { return engine::ui::UiDriver::Find(path)->GetComponent<UIAnim>(); }
  static UIUpgradeItem* Row(int i) {
    return engine::ui::UiDriver::Find("UIManager/PopupGarage/Upgrades/Row" + std::to_string(i))
        ->GetComponent<UIUpgradeItem>();
  }
  // Returns the live track by reference, so tests can set its level or values in place.
  static UpgradeItem& Track(int vehicle, int track) { return Vehicle(vehicle).upgrade()[static_cast<std::size_t>(track)]; }
  // Draws the row's pips as text: x for a reached level, o for one still to buy, - for a pip the
  // track does not use. Level 1 of 3 on a row of ten reads "xoo-------".
  static std::string Pips(const UIUpgradeItem& row) {
    std::string out;
    for (const auto& pip : row.upgradeSteps)
      out += !pip->gameObject()->activeSelf() ? '-' : pip->isOn() ? 'x' : 'o';
    return out;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
};

TEST_F(UIUpgradeItemTest, ARowShowsItsTrackLevelsAndPrice) {
  // At level 1 the track stands at 210 and gains 10 a level, so the two levels left lead to the
  // maximum of 230.
  Track(0, 0)._currentLevel = 1;
  Vehicles().SetChanged(&Vehicle(0));
  UIUpgradeItem& row = *Row(0);
  EXPECT_EQ(Text(kRow + "/Name"), "TOP_SPEED");
  EXPECT_EQ(Text(kRow + "/Change"), "+10.0");
  EXPECT_EQ(Text(kRow + "/Current"), "210.0");
  EXPECT_EQ(Text(kRow + "/Max"), "230.0");
  EXPECT_EQ(Text(kRow + "/Price"), "200");
  EXPECT_EQ(Pips(row), "xoo-------");
  EXPECT_TRUE(row.upgradeButton->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(row.maxObject));
  EXPECT_FALSE(Shown(row.lockObject));
}

// A previewed vehicle the player does not own shows its tracks locked, whatever their level; a
// vehicle with fewer tracks hides the rows beyond them.
TEST_F(UIUpgradeItemTest, AnUnownedVehicleShowsLockedRows) {
  Vehicle(1).upgrade().resize(3);
  // Level 3 is the top of the track, which would read as MAX on an owned vehicle; here the lock
  // must win.
  Track(1, 0)._currentLevel = 3;
  Vehicles().SetChanged(&Vehicle(1));
  UIUpgradeItem& row = *Row(0);
  EXPECT_FALSE(row.upgradeButton->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(row.maxObject));
  EXPECT_TRUE(Shown(row.lockObject));
  EXPECT_FALSE(Row(3)->gameObject()->activeSelf());
}

TEST_F(UIUpgradeItemTest, AnUpgradeWithExactlyThePricePaysRaisesTheLevelAndSaves) {
  // The first level costs exactly 100, so this fails if the price check asks for more than the
  // price.
  SetSoft(100);
  // Set close to zero so that the deduction made by the upgrade would pass below it and has to be
  // clamped.
  User().set_levelPoint(0.1f);
  int announced = 0;
  // Adds one only when the event names this very track, so the count of 1 also rules out a double
  // announcement.
  VehicleBase::OnUpgradeChanged().Add(this, [&](UpgradeItem* track) { announced += track == &Track(0, 0); });
  Click(kRow + "/ButtonUpgrade");
  EXPECT_EQ(Soft(), 0);
  EXPECT_EQ(Track(0, 0)._currentLevel, 1);
  EXPECT_EQ(Track(0, 0).currencyType, CurrencyType::Soft);
  EXPECT_EQ(User().levelPoint(), 0.0f) << "never below 0";
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(Sent(AnalyticsEvents::UPGRADE_CLICK));
  EXPECT_EQ(Text(kRow + "/Price"), "200");
  EXPECT_EQ(Pips(*Row(0)), "xoo-------");
  // Read back from the save, so the new level must have been stored and not just changed in
  // memory.
  const auto saved = ReadSave();
  ASSERT_TRUE(saved);
  ASSERT_FALSE(saved->vehicleDatas.empty());
  EXPECT_EQ(saved->vehicleDatas[0].upgrade()[0]._currentLevel, 1);
}

TEST_F(UIUpgradeItemTest, ARefusedUpgradeChangesNothingAndOpensTheShop) {
  // One short of the price of 100.
  SetSoft(99);
  Click(kRow + "/ButtonUpgrade");
  EXPECT_EQ(Soft(), 99);
  EXPECT_EQ(Track(0, 0)._currentLevel, 0);
  EXPECT_TRUE(Sent(AnalyticsEvents::UPGRADE_CLICK_NOT_ENOUGH));
  EXPECT_FALSE(Sent(AnalyticsEvents::UPGRADE_CLICK));
  EXPECT_EQ(Toast(), "Not enought Cash");
  EXPECT_TRUE(ShopShown());
}

TEST_F(UIUpgradeItemTest, HardCurrencyChecksTheTokensAndNeverOpensTheShop) {
  CurrencyManager::SetTotalHard(50);
  // Called directly because the row's button pays with soft currency.
  Row(0)->UpgradeClick(CurrencyType::Hard);
  EXPECT_EQ(Track(0, 0)._currentLevel, 0);
  EXPECT_EQ(Toast(), "Not enought Token");
  EXPECT_FALSE(ShopShown());
  // Exactly the price again, so the purchase must succeed and leave no tokens.
  CurrencyManager::SetTotalHard(100);
  Row(0)->UpgradeClick(CurrencyType::Hard);
  EXPECT_EQ(CurrencyManager::TotalHard(), 0);
  EXPECT_EQ(Track(0, 0)._currentLevel, 1);
  EXPECT_EQ(Track(0, 0).currencyType, CurrencyType::Hard);
  EXPECT_FALSE(Sent(AnalyticsEvents::UPGRADE_CLICK));
}

// The upgrade that completes the current vehicle stores the two vehicles the offer suggests, and its
// row then reads MAX without a button.
TEST_F(UIUpgradeItemTest, TheLastUpgradeStoresTheSuggestions) {
  for (UpgradeItem& track : Vehicle(0).upgrade()) track._currentLevel = 3;
  // Leaves one level to buy on the whole vehicle, so the next click is the one that completes it.
  Track(0, 0)._currentLevel = 2;
  Vehicles().SetChanged(&Vehicle(0));
  SetSoft(1000);
  EXPECT_FALSE(Vehicles().IsShowSuggestion());
  Click(kRow + "/ButtonUpgrade");
  EXPECT_TRUE(Vehicles().IsShowSuggestion());
  EXPECT_EQ(Vehicles().newVehicleUnlocked_00(), &Vehicle(1));
  EXPECT_EQ(Vehicles().newVehicleUnlocked_01(), &Vehicle(2));
  EXPECT_EQ(Text(kRow + "/Change"), "MAX");
  EXPECT_TRUE(Shown(Row(0)->maxObject));
  EXPECT_FALSE(Row(0)->upgradeButton->gameObject()->activeSelf());
  // The third level costs 300: 1000 - 300 = 700.
  EXPECT_EQ(Soft(), 700);
}

TEST_F(UIUpgradeItemTest, TheBarsFollowTheirTrackWhileEnabled) {
  auto* info = engine::GameObject::Create("Info")->AddComponent<UIUpgradeInfo>();
  info->sliderUpdate = engine::GameObject::Create("Max", info->transform())->transform();
  info->sliderCurrent = engine::GameObject::Create("Current", info->transform())->transform();
  Track(0, 0).valueBase = 0.0f;
  // Over three levels, 0 to 225 gives 75 a level. The bar's full length stands for 450, so the
  // maximum fills 225 / 450 = 0.5 of it and each level adds 75 / 450.
  Track(0, 0).valueMax = 225.0f;
  info->FillData(&Track(0, 0));
  EXPECT_FLOAT_EQ(info->sliderUpdate->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(info->sliderCurrent->localScale().x, 0.0f);

  SetSoft(1000);
  Click(kRow + "/ButtonUpgrade");
  EXPECT_FLOAT_EQ(info->sliderCurrent->localScale().x, 75.0f / 450.0f);
  Click("UIManager/PopupGarage/Upgrades/Row1/ButtonUpgrade");  // another track: no refill
  // Puts the level back without an event, so a wrong refill would show as a bar at 0. The bar must
  // hold its old length when another track is announced, and also when its own track is announced
  // while the bar is disabled.
  Track(0, 0)._currentLevel = 0;
  VehicleBase::OnUpgradeChanged().Invoke(&Track(0, 1));
  EXPECT_FLOAT_EQ(info->sliderCurrent->localScale().x, 75.0f / 450.0f);
  info->gameObject()->SetActive(false);
  VehicleBase::OnUpgradeChanged().Invoke(&Track(0, 0));
  EXPECT_FLOAT_EQ(info->sliderCurrent->localScale().x, 75.0f / 450.0f);
}

}  // namespace
}  // namespace tarmac::test
