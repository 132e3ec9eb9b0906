/*
 * Plays the choice of a first vehicle from the offer to the callback that lets the caller go on.
 * An offer grants currency worth the price of one card and opens three cards; pressing one spends
 * the grant, makes that vehicle the current one and takes the other two away. The callback waits
 * until the popup has hidden, so tests must step frames after a choice before they look at it.
 * With the choice switched off in the config, the callback runs with no popup and no grant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/Find.hpp"
#include "framework/GameSettings.hpp"
#include "tests/ui/garage/GarageFixture.hpp"
#include "ui/UiLinks.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"

namespace tarmac::test {
namespace {

class FirstVehicleChoiceTest : public GarageTest {
 protected:
  void SetUp() override {
    GarageTest::SetUp();
    DataManager::GameConfig()->set_FTUE_CharacterSelect(true);
    // Sets the amount the tests count on: three times 50 gives the 150 seen both as the grant and
    // as the price on each card.
    DataManager::GameConfig()->set_rewardLevel(50);
    toast = std::make_unique<NoticeToastScene>();
    GarageInterface::BuildFirstVehicleChoice(UIAnimManager::instance()->gameObject());
    // The popup is looked up only after a frame has run on the newly built interface.
    Step();
    popup = PopupSelectFTUE::instance();
    ASSERT_NE(popup, nullptr);
  }
  // The slot must be 0, 1 or 2; it indexes the array without a check.
  UISelectVehicle* Card(int slot) const {
    const engine::Ref<UISelectVehicle>* cards[] = {&popup->newVehicleSelect_00, &popup->newVehicleSelect_01,
                                                   &popup->newVehicleSelect_02};
    return cards[slot]->get();
  }
  UIAnimStatus Status() const { return popup->anim->status(); }
  // Opens the choice as the app flow does, noting when the continuation runs.
  void Offer() {
    // CheckToShow is expected to return true even when the choice is switched off, as one test
    // offers it in that state. The 60 frames give the popup time to open fully.
    ASSERT_TRUE(PopupSelectFTUE::CheckToShow([this] { done.push_back(engine::Time::frameCount()); }));
    Step(60);
  }
  // The press itself must be accepted by the button; whether it chooses anything is left to the
  // test, as with the second tap on a leaving popup.
  void Choose(int slot) { ASSERT_TRUE(Card(slot)->buySoft->Press()); }

  PopupSelectFTUE* popup = nullptr;
  std::vector<int> done;  // frames on which the continuation ran
};

TEST_F(FirstVehicleChoiceTest, IsShowedFollowsTheConfigurationAndTheStoredChoice) {
  EXPECT_FALSE(PopupSelectFTUE::IsShowed());
  PopupSelectFTUE::set_IsShowed(true);
  EXPECT_TRUE(PopupSelectFTUE::IsShowed());
  // The setter writes through to the stored settings, so the choice is remembered outside the
  // popup object.
  EXPECT_EQ(GameSettings::Get(SettingsKeys::FTUE_CHARACTER_SELECT), 1);
  PopupSelectFTUE::set_IsShowed(false);
  EXPECT_FALSE(PopupSelectFTUE::IsShowed());
  DataManager::GameConfig()->set_FTUE_CharacterSelect(false);
  EXPECT_TRUE(PopupSelectFTUE::IsShowed()) << "switched off counts as done";
  EXPECT_TRUE(GarageScreensLink().FirstVehicleChosen());
}

TEST_F(FirstVehicleChoiceTest, OpensWithTheGrantAndThreeCardsAtThreeRewardLevels) {
  const int before = CurrencyManager::TotalSoft();
  Offer();
  EXPECT_EQ(Status(), UIAnimStatus::IsShow);
  EXPECT_TRUE(PopupSelectFTUE::IsShowed()) << "written when the choice opens";
  EXPECT_EQ(CurrencyManager::TotalSoft(), before + 150);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(Card(slot)->data(), &vehicles().list[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(Card(slot)->buySoftPrice->text(), "150");
  }
}

TEST_F(FirstVehicleChoiceTest, ChoosingKeepsTheBalanceOwnsTheChoiceAndStripsTheOtherTwo) {
  const int before = CurrencyManager::TotalSoft();
  // The two vehicles not chosen start with an ownership mark each, one as owned and one as partly
  // paid. Without these marks the stripping checked below could pass with nothing to strip.
  vehicles().list[0].isOwner = true;
  vehicles().list[2].isOwnerPay = 2;
  Offer();

  Choose(1);
  Step(60);

  // The grant of 150 and the price of 150 cancel out, so the balance ends where it began.
  EXPECT_EQ(CurrencyManager::TotalSoft(), before);
  EXPECT_EQ(vehicles().current(), &vehicles().list[1]);
  EXPECT_TRUE(vehicles().list[1].isOwner);
  for (int other : {0, 2}) {
    const VehicleBase& v = vehicles().list[static_cast<std::size_t>(other)];
    EXPECT_FALSE(v.isOwner) << v.id;
    EXPECT_FALSE(v.isUnlocked) << v.id;
    EXPECT_EQ(v.isOwnerPay, 0) << v.id;
  }
  EXPECT_FLOAT_EQ(DataManager::UserData()->levelPoint(), 0.0f);
  // The choice must also have reached the save, not just the data in memory.
  ASSERT_TRUE(ReadSave().has_value());
  EXPECT_EQ(EventIds("ftuevehicleclick"), std::vector<std::string>{vehicles().list[1].id});
  EXPECT_EQ(EventIds("ftuevehicleconfirm"), std::vector<std::string>{vehicles().list[1].id});
}

TEST_F(FirstVehicleChoiceTest, TheContinuationRunsOnceAfterTheHideNotInTheTap) {
  Offer();
  Choose(0);
  // Still empty right after the tap: the callback must not run inside the button's own press.
  EXPECT_TRUE(done.empty());
  Choose(2);  // a second tap while the popup leaves chooses nothing
  Step(60);
  EXPECT_EQ(Status(), UIAnimStatus::IsHide);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(vehicles().current(), &vehicles().list[0]);
  EXPECT_EQ(EventIds("ftuevehicleconfirm").size(), 1u);
}

TEST_F(FirstVehicleChoiceTest, SwitchedOffItRunsTheContinuationAtOnceWithoutAGrant) {
  DataManager::GameConfig()->set_FTUE_CharacterSelect(false);
  const int before = CurrencyManager::TotalSoft();
  Offer();
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(CurrencyManager::TotalSoft(), before);
  EXPECT_EQ(Status(), UIAnimStatus::IsHide);
}

// The play scene that finds no car writes the choice back to 0 and offers it again: the popup is
// still there to ask.
TEST_F(FirstVehicleChoiceTest, ARepeatedOfferOpensTheChoiceAgain) {
  Offer();
  Choose(0);
  Step(60);
  // Clears the stored choice, which the first offer had set on opening; otherwise it would count
  // as made already.
  PopupSelectFTUE::set_IsShowed(false);
  Offer();
  EXPECT_EQ(Status(), UIAnimStatus::IsShow);
  Choose(2);
  Step(60);
  EXPECT_EQ(done.size(), 2u);
  EXPECT_EQ(vehicles().current(), &vehicles().list[2]);
}

TEST_F(FirstVehicleChoiceTest, ACatalogueOfTwoVehiclesHidesTheThirdCard) {
  // The list is cut before the offer, because the cards are filled from it when the choice opens.
  vehicles().list.resize(2);
  Offer();
  EXPECT_TRUE(Card(1)->gameObject()->activeSelf());
  EXPECT_FALSE(Card(2)->gameObject()->activeSelf());
  Choose(1);
  Step(60);
  EXPECT_EQ(done.size(), 1u);
}

}  // namespace
}  // namespace tarmac::test
