/*
 * Checks the garage's item carousels: how cards fade at the edges, how scrolling is timed and
 * cancelled, how a tap selects a card, and which button the action row offers. The band tests use
 * a bare wheel carousel with hand-placed transforms, move one card and run a frame to see how it
 * is drawn. The other tests use the wheel and vehicle carousels built by the fixture. There a list
 * gets its items through InitData before its cards can be used, and selection is observed through
 * OnCurrentChanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/ui/garage/GarageFixture.hpp"

namespace tarmac::test {
namespace {

// A bare wheel carousel on plain transforms (no canvas, no layout): world x is what the test sets.
class CarouselBandTest : public GarageTest {
 protected:
  void SetUp() override {
    GarageTest::SetUp();
    // This has to come first, as the card prefab loaded below is registered by it.
    BuildCarousels();  // registers the card templates
    engine::GameObject* go = engine::GameObject::Create("Bare");
    carousel = go->AddComponent<UIWheelListView>();
    carousel->itemPrefab = engine::Resources::Load<engine::Prefab>(GarageInterface::kWheelCard);
    carousel->contentTransform = engine::GameObject::Create("Content", go->transform())->transform();
    carousel->startTransform = engine::GameObject::Create("Start", go->transform())->transform();
    carousel->endTransform = engine::GameObject::Create("End", go->transform())->transform();
    // The start marker stays at 0, so the band runs from x = 0 to x = 10.
    carousel->endTransform->set_position({10.0f, 0.0f, 0.0f});
    carousel->InitData(&wheels().list);
    Step();
  }
  UISelectItemCard* Card(std::size_t i) const { return carousel->cards()[i].get(); }

  UIWheelListView* carousel = nullptr;
};

// A card's world x with the look expected there. With d as the signed distance beyond the nearer
// marker, alpha is 1 - |d| but not below 0, the offset is 100 x d, and the scale drops to minScale
// at once. At -0.25 that gives 0.75, -25 and 0.8; at 10.5, d is 0.5, which gives 0.5 and 50.
struct BandCase {
  const char* name;
  float x;
  float minScale;
  float alpha;
  float scale;
  float offset;
  bool contentActive;
};

class CarouselBand : public CarouselBandTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CarouselBand, FadesShrinksAndSlidesCardsBeyondTheMarkers) {
  const BandCase& c = GetParam();
  carousel->minScale = c.minScale;
  UISelectItemCard* card = Card(0);
  card->transform()->set_position({c.x, 0.0f, 0.0f});
  // The card's look is worked out during the frame, so the position and minScale must be set
  // before it.
  Step();
  EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), c.alpha);
  EXPECT_FLOAT_EQ(card->transform()->localScale().x, c.scale);
  // Only the depth scale is exempt from the shrink.
  EXPECT_FLOAT_EQ(card->transform()->localScale().z, 1.0f);
  EXPECT_FLOAT_EQ(card->contentTransform->localPosition().x, c.offset);
  EXPECT_EQ(card->contentTransform->gameObject()->activeSelf(), c.contentActive);
}

// A card exactly on the marker still counts as inside. The content is switched off from one unit
// out, where alpha reaches 0, but the offset keeps growing: two units give -200. A minScale of 1
// turns off the shrink while fade and slide remain.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselBand,
                         ::testing::Values(BandCase{"AtTheStartMarker", 0.0f, 0.8f, 1.0f, 1.0f, 0.0f, true},
                                           BandCase{"InsideTheBand", 5.0f, 0.8f, 1.0f, 1.0f, 0.0f, true},
                                           BandCase{"HalfAUnitLeft", -0.5f, 0.8f, 0.5f, 0.8f, -50.0f, true},
                                           BandCase{"QuarterLeft", -0.25f, 0.8f, 0.75f, 0.8f, -25.0f, true},
                                           BandCase{"OneUnitLeft", -1.0f, 0.8f, 0.0f, 0.8f, -100.0f, false},
                                           BandCase{"TwoUnitsLeft", -2.0f, 0.8f, 0.0f, 0.8f, -200.0f, false},
                                           BandCase{"HalfAUnitRight", 10.5f, 0.8f, 0.5f, 0.8f, 50.0f, true},
                                           BandCase{"NoShrinkWithMinScaleOne", -0.5f, 1.0f, 0.5f, 1.0f, -50.0f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CarouselBandTest, ACardBackInTheBandIsWholeAgain) {
  UISelectItemCard* card = Card(0);
  // Three units out the content is switched off, while the card object itself stays under the
  // carousel's control. That is how it can be made whole again in the next frame.
  card->transform()->set_position({-3.0f, 0.0f, 0.0f});
  Step();
  ASSERT_FALSE(card->contentTransform->gameObject()->activeSelf());
  card->transform()->set_position({2.0f, 0.0f, 0.0f});
  Step();
  EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(card->contentTransform->gameObject()->activeSelf());
}

// The time is width x cards / 1000, held between 0.25 and 1. Three cards of 200 give 0.6 s; no
// distance gives the minimum, and ten cards would give 2 s but are cut to 1.
TEST(CarouselScroll, TakesTheDistanceClampedToAQuarterToOneSecond) {
  EXPECT_FLOAT_EQ(UIItemCarousel::ScrollSeconds(200.0f, 0), 0.25f);
  EXPECT_FLOAT_EQ(UIItemCarousel::ScrollSeconds(200.0f, 3), 0.6f);
  EXPECT_FLOAT_EQ(UIItemCarousel::ScrollSeconds(200.0f, 10), 1.0f);
}

class CarouselTest : public GarageTest {
 protected:
  void SetUp() override {
    GarageTest::SetUp();
    made = BuildCarousels();
  }
  GarageCarousels made;
};

TEST_F(CarouselTest, BuildsOneCardPerItemOncePerList) {
  UIWheelListView& list = *made.wheels;
  list.InitData(&wheels().list);
  // A second call with the same list adds no cards, and a null list neither fails nor removes
  // those already built.
  list.InitData(&wheels().list);
  list.InitData(nullptr);
  ASSERT_EQ(list.cards().size(), wheels().list.size());
  EXPECT_EQ(list.cards()[1]->gameObject()->name(), wheels().list[1].name);
  EXPECT_EQ(list.current(), nullptr);

  // Cleaning also forgets that the list was filled, so the same list can build its cards anew.
  list.CleanData();
  EXPECT_TRUE(list.cards().empty());
  list.InitData(&wheels().list);
  EXPECT_EQ(list.cards().size(), wheels().list.size());
}

TEST_F(CarouselTest, ATapMakesTheCardCurrentAndAnnouncesItsItemOnce) {
  UIWheelListView& list = *made.wheels;
  list.SetActive(true);
  list.InitData(&wheels().list);
  // A locked wheel that is not owned refuses the tap, so all are unlocked first.
  for (WheelBase& wheel : wheels().list) wheel.isUnlocked = true;
  std::vector<std::string> announced;
  list.OnCurrentChanged.Add(&announced, [&](WheelBase* w) { announced.push_back(w ? w->id : "none"); });

  Tap(list.cards()[1].get());
  // Tapping the current card again is silent: three taps give two announcements.
  Tap(list.cards()[1].get());
  Tap(list.cards()[2].get());

  ASSERT_EQ(announced, (std::vector<std::string>{wheels().list[1].id, wheels().list[2].id}));
  EXPECT_EQ(list.current(), list.cards()[2].get());
  EXPECT_TRUE(list.cards()[2]->isSelected());
  // At most one card is selected, so the former one must be released when the next is tapped.
  EXPECT_FALSE(list.cards()[1]->isSelected());
}

TEST_F(CarouselTest, ALockedUnownedCardIsRefusedWithTheToast) {
  UIWheelListView& list = *made.wheels;
  list.SetActive(true);
  list.InitData(&wheels().list);
  WheelBase& locked = wheels().list.back();
  locked.isUnlocked = false;
  locked.isOwner = false;

  // Calls the card's own handler, so the refusal is tested there and not in the button or pointer
  // path.
  list.cards().back()->OnSelect();

  EXPECT_EQ(list.current(), nullptr);
  EXPECT_EQ(toast->label->text(), UISelectItemCard::kRefusalToast);
}

// The state of one wheel, the button expected in the action row and its label.
struct RowCase {
  const char* name;
  bool owned;
  CurrencyType currency;
  int price;
  int adsWatched;
  const char* shown;  // which of the four buttons
  const char* label;  // of the shown price button, "" for none
};

class CarouselActionRow : public CarouselTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CarouselActionRow, OffersWhatTheCurrentItemNeeds) {
  const RowCase& c = GetParam();
  UIWheelListView& list = *made.wheels;
  list.SetActive(true);
  list.InitData(&wheels().list);
  WheelBase& wheel = wheels().list[1];
  wheel.isUnlocked = true;
  wheel.isOwner = c.owned;
  wheel.currencyType = c.currency;
  wheel.price = c.price;
  wheel.isOwnerPay = c.adsWatched;
  // The cards are held by their base type, hence the cast to the wheel card. The wheel's fields
  // are set before this call, because making the card current is what fills the row.
  list.set_current(static_cast<UISelectWheel*>(list.cards()[1].get()));

  const std::vector<std::pair<std::string, bool>> shown{{"select", Shown(list.buttonSelect)},
                                                        {"lock", Shown(list.buttonLock)},
                                                        {"soft", Shown(list.buttonBuySoft)},
                                                        {"ads", Shown(list.buttonBuyAds)}};
  // Every button is compared, so the test fails if the expected one is missing and also if a
  // second one shows.
  for (const auto& [button, visible] : shown) EXPECT_EQ(visible, button == c.shown) << button;
  if (std::string(c.shown) == "soft") {
    EXPECT_EQ(Text(list.buttonBuySoftPrice), c.label);
  }
  if (std::string(c.shown) == "ads") {
    EXPECT_EQ(Text(list.buttonBuyAdsPrice), c.label);
  }
}

// Ownership comes before the currency: an owned wheel offers select although it has a cash price.
// One video reads FREE, while more read as watched over needed, such as "WATCH 3/5". Hard and
// Level prices have no button of their own here and fall to the lock.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselActionRow,
                         ::testing::Values(RowCase{"Owned", true, CurrencyType::Soft, 300, 0, "select", ""},
                                           RowCase{"AdPriceOneIsFree", false, CurrencyType::Ad, 1, 0, "ads", "FREE"},
                                           RowCase{"AdPriceTwo", false, CurrencyType::Ad, 2, 0, "ads", "WATCH 0/2"},
                                           RowCase{"AdsUnderWay", false, CurrencyType::Ad, 5, 3, "ads", "WATCH 3/5"},
                                           RowCase{"Soft", false, CurrencyType::Soft, 1250, 0, "soft", "1250"},
                                           RowCase{"Hard", false, CurrencyType::Hard, 20, 0, "lock", ""},
                                           RowCase{"Level", false, CurrencyType::Level, 3, 0, "lock", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CarouselTest, AScrollKeepsDraggingOffUntilItEndsAndANewOneCancelsTheOld) {
  UIWheelListView& list = *made.wheels;
  list.SetActive(true);
  list.InitData(&wheels().list);
  std::vector<std::string> done;
  // Dragging goes off as soon as a scroll starts, so the player cannot pull against it.
  list.ScrollToIndex(3, [&] { done.push_back("first"); });
  EXPECT_FALSE(list.scrollRect->horizontal);
  Step(6);
  // Starts while the first scroll is still running. The replaced scroll must never report its end,
  // or "first" would appear in the list.
  list.ScrollToIndex(1, [&] { done.push_back("second"); });
  Step(15);  // 0.25 s
  EXPECT_TRUE(list.scrollRect->horizontal);
  EXPECT_EQ(done, std::vector<std::string>{"second"});
  // Cards are 200 apart and the content moves left, so index 1 rests at -200. The target of the
  // first scroll, index 3, would be -600.
  EXPECT_FLOAT_EQ(list.contentView->localPosition().x, -200.0f);
  EXPECT_EQ(list.current(), nullptr) << "the generic carousel's scroll selects nothing";
}

TEST_F(CarouselTest, TheVehicleScrollEndsOnTheCardOfThatIndex) {
  UIVehicleListView& list = *made.vehicles;
  list.InitData(&vehicles().list);
  std::vector<UISelectVehicle*> announced;
  list.OnCurrentChanged.Add(&announced, [&](UISelectVehicle* card) { announced.push_back(card); });
  bool done = false;

  // The callback checks the current card itself, because code that runs on arrival may already
  // rely on the selection. The check for done below proves that it was run.
  list.ScrollToIndex(2, [&] {
    done = true;
    EXPECT_EQ(list.current(), list.cards()[2].get()) << "current before onDone";
  });
  Step(30);

  ASSERT_TRUE(done);
  // Only the card at the end is announced, not those passed on the way.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], list.cards()[2].get());
  EXPECT_TRUE(list.cards()[2]->isSelected());
  EXPECT_TRUE(list.scrollRect->horizontal);
}

TEST_F(CarouselTest, ActivatingTheVehicleCarouselScrollsToTheCurrentVehicle) {
  UIVehicleListView& list = *made.vehicles;
  list.InitData(&vehicles().list);
  VehicleBase& third = vehicles().list[2];
  // The vehicle is made current after the carousel was filled, so activation has to read the
  // current vehicle at that moment and not one remembered from InitData.
  third.isOwner = true;
  vehicles().set_current(&third);
  list.SetActive(true);
  // Sixty frames are one second, the longest time a scroll can take.
  Step(60);
  EXPECT_EQ(list.current(), list.cards()[2].get());
  // The play button shows because the vehicle is owned, which means that the row was filled when
  // the scroll arrived.
  EXPECT_TRUE(Shown(list.buttonSelect)) << "the play button";
}

}  // namespace
}  // namespace tarmac::test
