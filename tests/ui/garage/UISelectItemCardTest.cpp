/*
 * Checks the garage's wheel and vehicle cards against the catalogue records they are filled from.
 * The fixture builds both carousels over its own lists, so a test edits a record, calls Fill on
 * the card at the same index and reads the widgets back. Selection is tested apart from the data:
 * it lives on the card and plays through tweens or an animator, and the record keeps its own flag.
 * The remaining tests cover a tap, the star picture and the release of a thumbnail while a card is
 * disabled.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/CurrencyManager.hpp"
#include "data/UpgradeItem.hpp"
#include "data/UserData.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Image.hpp"
#include "tests/ui/garage/GarageFixture.hpp"

namespace tarmac::test {
namespace {

class CardTest : public GarageTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the carousels and lists used below come from it.
    // InitData gets pointers to those lists, so later edits to a record reach its card at the next
    // Fill.
    GarageTest::SetUp();
    made = BuildCarousels();
    made.wheels->SetActive(true);
    made.wheels->InitData(&wheels().list);
    made.vehicles->InitData(&vehicles().list);
    Step();
  }
  UISelectItemCard& WheelCard(std::size_t i) const { return *made.wheels->cards()[i]; }
  // The cast is unchecked: it relies on the vehicle carousel holding nothing but UISelectVehicle
  // cards.
  UISelectVehicle& VehicleCard(std::size_t i) const { return *static_cast<UISelectVehicle*>(made.vehicles->cards()[i].get()); }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }

  GarageCarousels made;
};

// One record state and what the card must show for it. An empty icon means the price group is
// hidden, and the label is then not compared.
struct FillCase {
  const char* name;
  bool owned;
  bool unlocked;
  CurrencyType currency;
  int price;
  int unlockLevel;
  int balance;
  const char* icon;   // "level", "soft", "hard", "ad", "" for a hidden price
  const char* label;
  bool notice;
};

class CardFill : public CardTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CardFill, ShowsLockPriceAndNoticeFromTheItem) {
  const FillCase& c = GetParam();
  WheelBase& wheel = wheels().list[1];
  wheel.isOwner = c.owned;
  wheel.isUnlocked = c.unlocked;
  wheel.currencyType = c.currency;
  wheel.price = c.price;
  wheel.unlockPrice = c.unlockLevel;
  CurrencyManager::SetTotalSoft(c.balance);
  UISelectItemCard& card = WheelCard(1);
  // Switched off beforehand, so a notice seen after Fill was raised by this Fill and is not left
  // from SetUp.
  card.noticeGameObject->SetActive(false);

  card.Fill();

  // Fill also writes to the record: in the Owned row isUnlocked starts false and must end true.
  // The checks below read the updated flag.
  EXPECT_EQ(wheel.isUnlocked, c.owned || c.unlocked);
  EXPECT_EQ(Active(card.lockGameObject), !wheel.isUnlocked);
  EXPECT_EQ(card.thumbnail->color(), wheel.isUnlocked ? engine::Color::white() : card.lockColor);
  // Wrapped in std::string because comparing two const char pointers would compare addresses, not
  // text.
  EXPECT_EQ(Active(card.priceGroup), std::string(c.icon) != "");
  if (std::string(c.icon) != "") {
    const std::map<std::string, engine::Sprite*> icons{
        {"level", card.level.get()}, {"soft", card.soft.get()}, {"hard", card.hard.get()}, {"ad", card.ad.get()}};
    EXPECT_EQ(card.priceIcon->sprite(), icons.at(c.icon));
    EXPECT_EQ(card.priceLabel->text(), c.label);
  }
  EXPECT_EQ(Active(card.noticeGameObject), c.notice);
  EXPECT_EQ(card.nameLabel->text(), engine::text::ToUpperInvariant(wheel.name));
}

// The level row shows its unlock level 5 as "05" and ignores the price of 500. With soft currency
// the notice depends on the balance: 800 covers 500, 100 does not. The ad row stays locked yet
// shows its own icon and count instead of a level.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardFill,
    ::testing::Values(FillCase{"Owned", true, false, CurrencyType::Soft, 500, 1, 0, "", "", false},
                      FillCase{"LevelAboveThePlayers", false, false, CurrencyType::Soft, 500, 5, 0, "level", "05", false},
                      FillCase{"AffordableSoft", false, true, CurrencyType::Soft, 500, 1, 800, "soft", "500", true},
                      FillCase{"TooDearSoft", false, true, CurrencyType::Soft, 500, 1, 100, "soft", "500", false},
                      FillCase{"Hard", false, true, CurrencyType::Hard, 20, 1, 0, "hard", "20", false},
                      FillCase{"Ad", false, false, CurrencyType::Ad, 3, 1, 0, "ad", "3", true},
                      FillCase{"Vip", false, false, CurrencyType::VIP, 1, 1, 0, "ad", "1", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CardTest, ASelectedCardPlaysItsStateAndNeverWritesTheCatalogueRecord) {
  UISelectItemCard& card = WheelCard(0);
  const bool recorded = wheels().list[0].isSelected;
  card.set_isSelected(true);
  // Gives the selection tweens enough frames to end, since the checks below compare final alpha
  // and scale.
  Step(30);
  EXPECT_FALSE(card.isSuggestion) << "cleared for good";
  EXPECT_FALSE(Active(card.noticeGameObject));
  EXPECT_TRUE(card.checkmark->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(card.checkmark->color().a, 1.0f);
  EXPECT_FLOAT_EQ(card.contentTransform->localScale().x, card.contentScaleOnSelect);
  // Fill drops the selection on the card, and the tweens then run back to the unselected scale.
  card.Fill();
  EXPECT_FALSE(card.isSelected());
  Step(30);
  EXPECT_FALSE(card.checkmark->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(card.contentTransform->localScale().x, card.contentScaleOnUnSelect);
  EXPECT_EQ(wheels().list[0].isSelected, recorded);
}

TEST_F(CardTest, AnAnimatorPlaysTheSelectedStateInsteadOfTheTweens) {
  UISelectItemCard& card = WheelCard(0);
  card.animator = card.gameObject()->AddComponent<engine::Animator>();
  card.set_isSelected(true);
  EXPECT_TRUE(card.animator->GetBool("IsSelected"));
  // The tween path clears this flag, as the test above shows, so its staying true means that path
  // was not taken.
  EXPECT_TRUE(card.isSuggestion);
}

TEST_F(CardTest, ATapOnAnUnopenedItemOpensIt) {
  WheelBase& wheel = wheels().list[1];
  wheel.isUnlocked = true;
  // A count of -1 marks an item not yet opened; the tap raises it to 0 and must still report the
  // card exactly once.
  wheel.count = -1;
  std::vector<UISelectItemCard*> taps;
  WheelCard(1).OnSelected.Add(&taps, [&](UISelectItemCard* c) { taps.push_back(c); });
  Tap(&WheelCard(1));
  EXPECT_EQ(wheel.count, 0);
  EXPECT_EQ(taps, std::vector<UISelectItemCard*>{&WheelCard(1)});
}

TEST_F(CardTest, AVehicleCardShowsItsRankStarsAndTopValues) {
  UISelectVehicle& card = VehicleCard(0);
  VehicleBase& vehicle = vehicles().list[0];
  engine::Sprite one("one", {10.0f, 10.0f});
  engine::Sprite two("two", {10.0f, 10.0f});
  // The star count is the index into this list: two stars pick entry 2, and entry 0 is left empty.
  card.stars = {engine::Ref<engine::Sprite>(), engine::Ref<engine::Sprite>(&one), engine::Ref<engine::Sprite>(&two)};
  vehicle.star = 2;
  card.Fill();
  EXPECT_EQ(card.star->sprite(), &two);
  EXPECT_EQ(card.rank->text(), vehicle.rank());
  EXPECT_EQ(card.maxSpeed->text(), engine::text::ToString(vehicle.topSpeed()->maxValue(), "#0.0"));
  EXPECT_EQ(card.thumbnail->sprite(), vehicle.thumbnail());

  // Seven is past the end of the three entries, so the card must keep the picture it already has.
  vehicle.star = 7;
  card.Fill();
  EXPECT_EQ(card.star->sprite(), &two) << "no entry for seven stars";
}

TEST_F(CardTest, WheelCardsGiveTheirPictureBackWhileDisabled) {
  UISelectItemCard& card = WheelCard(0);
  card.Fill();
  // Without a picture here, the null check after disabling would pass without proving anything.
  ASSERT_NE(card.thumbnail->sprite(), nullptr);
  card.gameObject()->SetActive(false);
  EXPECT_EQ(card.thumbnail->sprite(), nullptr);
  // Enabling alone must bring the picture back; Fill is not called again.
  card.gameObject()->SetActive(true);
  EXPECT_EQ(card.thumbnail->sprite(), wheels().list[0].thumbnail());
}

}  // namespace
}  // namespace tarmac::test
