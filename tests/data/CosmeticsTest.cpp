// The wheel, paint and glass catalogues: the price generation and its reset, and how a vehicle
// resolves its chosen wheel and paint by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CosmeticPrices.hpp"
#include "data/GlassDatas.hpp"
#include "data/PaintDatas.hpp"
#include "data/VehicleBase.hpp"
#include "data/WheelDatas.hpp"
#include "tests/data/CatalogueFixture.hpp"

namespace tarmac::test {
namespace {

using cosmetic_prices::Price;
constexpr CurrencyType Ad = CurrencyType::Ad;
constexpr CurrencyType Soft = CurrencyType::Soft;
constexpr CurrencyType Level = CurrencyType::Level;

// A list length and a base price, with the prices expected in list order.
struct PriceCase {
  const char* name;
  std::size_t count;
  std::int32_t priceBase;
  std::vector<Price> expected;
};

// Prices depend only on the count and the base, so no engine fixture or catalogue is needed.
class CosmeticPriceList : public ::testing::TestWithParam<PriceCase> {};

TEST_P(CosmeticPriceList, FollowsThePositionsOfTheList) {
  EXPECT_EQ(cosmetic_prices::Generate(GetParam().count, GetParam().priceBase), GetParam().expected);
}

// Every third position from 0 is an ad until the Level part begins, which takes precedence:
// position 9 of ten is Level. The first soft price is the base, and later ones are 2 x base x the
// soft items before them: 250, 500, 1000, 1500. Level items use the same sum: 11 soft items before
// them give 2 x 250 x 11 = 5500. With the huge base the second soft price would be 4,000,000,000,
// so it stops at the 32-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    Cosmetics, CosmeticPriceList,
    ::testing::Values(
        PriceCase{"Empty", 0, 250, {}},
        PriceCase{"OneItemIsAdPriced", 1, 250, {{Ad, 1}}},
        // Soft prices double the soft count; ads cost 1 twice, then 2; from 17 (0.85 x 20) on, Level.
        PriceCase{"TwentyWheels", 20, 250, {{Ad, 1},     {Soft, 250},  {Soft, 500},  {Ad, 1},      {Soft, 1000},
                                            {Soft, 1500}, {Ad, 2},      {Soft, 2000}, {Soft, 2500}, {Ad, 2},
                                            {Soft, 3000}, {Soft, 3500}, {Ad, 2},      {Soft, 4000}, {Soft, 4500},
                                            {Ad, 2},      {Soft, 5000}, {Level, 5500}, {Level, 5500}, {Level, 5500}}},
        // 0.85f x 10 is just above 8.5, so position 9 alone is Level.
        PriceCase{"TenPaints", 10, 100, {{Ad, 1}, {Soft, 100}, {Soft, 200}, {Ad, 1}, {Soft, 400}, {Soft, 600},
                                         {Ad, 2}, {Soft, 800}, {Soft, 1000}, {Level, 1200}}},
        PriceCase{"HugeBaseSaturates", 3, 2'000'000'000, {{Ad, 1}, {Soft, 2'000'000'000}, {Soft, 2'147'483'647}}}),
    [](const auto& row) { return std::string(row.param.name); });

class CosmeticsTest : public CatalogueTest {};

TEST_F(CosmeticsTest, ResetClearsThePlayerStateRenumbersAndRegeneratesPricesWithoutOwnership) {
  WheelDatas wheels;
  for (const char* id : {"a", "b", "c"}) wheels.list.push_back(Item<WheelBase>(id, true, true, true));
  // A wrong index and a rule other than the default make the difference visible: the reset puts
  // the index back to 1 but leaves the unlock rule alone.
  wheels.list[1].index = 7;
  wheels.list[1].unlock = CurrencyType::Hard;
  wheels.ResetData();

  for (std::size_t i = 0; i < 3; ++i) {
    const WheelBase& w = wheels.list[i];
    EXPECT_EQ(w.index, static_cast<std::int32_t>(i));
    EXPECT_FALSE(w.isOwner || w.isUnlocked) << w.id;
  }
  EXPECT_EQ(wheels.list[1].unlock, CurrencyType::Hard) << "the unlock rule is the designer's";
  EXPECT_EQ(wheels.list[1].currencyType, Soft);
  // Position 1 holds the first soft item, so its price is the catalogue's base: 250 for wheels
  // and, below, 100 for paints.
  EXPECT_EQ(wheels.list[1].price, 250);
  EXPECT_TRUE(log->Contains("Item b price: 250 - Soft  ")) << "name, price, currency, picture and template";

  PaintDatas paints;
  paints.list.push_back(Item<PaintBase>("red"));
  paints.list.push_back(Item<PaintBase>("blue"));
  paints.ResetData();
  EXPECT_EQ(paints.list[1].price, 100);
  EXPECT_TRUE(log->Contains("Item blue price: 100 - Soft "));
}

TEST_F(CosmeticsTest, GlassResetLeavesNothingSelectedOrOpened) {
  GlassDatas glass;
  glass.list.push_back(Item<GlassBase>("tint", true, true, true));
  // Starts above zero so that the reset to 0 can be seen.
  glass.list[0].count = 4;
  glass.ResetData();
  const GlassBase& g = glass.list[0];
  EXPECT_FALSE(g.isUnlocked || g.isOwner || g.isSelected);
  EXPECT_EQ(g.count, 0);
}

// A vehicle whose specials name a wheel and a paint.
VehicleBase CarChoosing(const std::string& wheel, const std::string& paint, bool owned) {
  VehicleBase car;
  car.id = "car";
  car.isOwner = owned;
  // With both names empty the car has no special entries at all. With one given, all three entries
  // exist and the other name is empty; the two cases resolve differently.
  if (!wheel.empty() || !paint.empty()) {
    car._specialList = {{"wheel", wheel}, {"paint", paint}, {"glass", ""}};
  }
  return car;
}

TEST_F(CosmeticsTest, AVehicleResolvesItsChoiceByNameAndAnOwnedOneOwnsIt) {
  WheelDatas wheels;
  for (const char* id : {"a", "b", "c"}) wheels.list.push_back(Item<WheelBase>(id));
  // Makes the current wheel differ from the first one, so the two fallbacks below can be told
  // apart.
  wheels.list[2].isOwner = true;
  PaintDatas paints;
  for (const char* id : {"red", "blue"}) paints.list.push_back(Item<PaintBase>(id));

  VehicleBase owned = CarChoosing("Item b", "Item blue", true);
  // Resolving is not a plain read: for an owned car it also marks the item as owned, so the
  // ownership checks must come after these calls.
  EXPECT_EQ(owned.wheelPrefab(&wheels), &wheels.list[1]);
  EXPECT_TRUE(wheels.list[1].isOwner);
  EXPECT_EQ(owned.paintPrefab(&paints), &paints.list[1]);
  EXPECT_TRUE(paints.list[1].isOwner);

  VehicleBase unknownName = CarChoosing("Item gone", "", false);
  EXPECT_EQ(unknownName.wheelPrefab(&wheels), &wheels.list[2]) << "a name no wheel has gives the current wheel";
  EXPECT_EQ(unknownName.paintPrefab(&paints), &paints.list[0]) << "an empty name gives the first paint";

  VehicleBase noEntries = CarChoosing("", "", false);
  // Without a wheel entry the first wheel is given, not the current one as for an unknown name.
  EXPECT_EQ(noEntries.wheelPrefab(&wheels), &wheels.list[0]);
  EXPECT_FALSE(wheels.list[0].isOwner) << "a vehicle not owned owns nothing";
  // The cast gives the null a catalogue type; without a catalogue there is no wheel to return.
  EXPECT_EQ(noEntries.wheelPrefab(static_cast<WheelDatas*>(nullptr)), nullptr);
}

TEST_F(CosmeticsTest, PaintAndGlassSettersReplaceTheChoiceOfTheirEntry) {
  VehicleBase car = CarChoosing("Item a", "Item red", true);
  const SpecialItem blue{"paint", "Item blue"};
  car.set_paint(&blue);
  EXPECT_EQ(car.paint()->prefabName, "Item blue");
  // Null leaves the choice as it was instead of clearing it.
  car.set_paint(nullptr);
  EXPECT_EQ(car.paint()->prefabName, "Item blue");
  // The argument points at the car's own entry, so the setter must cope with reading from what it
  // is replacing.
  car.set_paint(car.paint());
  EXPECT_EQ(car.paint()->prefabName, "Item blue");

  VehicleBase bare = CarChoosing("", "", false);
  const SpecialItem tint{"glass", "Tint"};
  // This car has no entries to replace, so the setter has to add one.
  bare.set_glass(&tint);
  ASSERT_NE(bare.glass(), nullptr);
  EXPECT_EQ(bare.glass()->prefabName, "Tint");
}

}  // namespace
}  // namespace tarmac::test
