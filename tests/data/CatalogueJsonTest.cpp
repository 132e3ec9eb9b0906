/*
 * Checks how CatalogueJson::Load turns a JSON asset, registered under a resource path, into a
 * typed catalogue. The tests register their text through the fixture's Asset helper, load it by
 * the same path and compare both the fields read and the lines logged. A missing member keeps its
 * default silently, while a malformed or unknown one is logged as an error and skipped, and the
 * rest still loads. An asset that is absent, or whose text is not a JSON object, gives no
 * catalogue at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueJson.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/data/CatalogueFixture.hpp"

namespace tarmac::test {
namespace {

class CatalogueJsonTest : public CatalogueTest {
 protected:
  // The path is also the prefix of every fault logged for the asset, so the expected messages
  // below depend on it.
  static void Asset(const std::string& path, const std::string& text) {
    engine::Resources::Register(path, std::make_unique<engine::JsonAsset>(text));
  }
};

TEST_F(CatalogueJsonTest, ReadsDesignerFieldsByName) {
  Asset("Test/Vehicles", R"({"priceBase": 700, "list": [{"name": "Car", "id": "car", "star": 3, "currencyType": "Ad",
      "upgradeList": [{"id": "nitro", "maxLevel": 4, "valueBase": 1.5, "updateType": "Hard"}],
      "specialList": [{"id": "wheel", "prefabName": "Sport"}]}]})");
  const std::optional<VehicleDatas> datas = CatalogueJson::Load<VehicleDatas>("Test/Vehicles");
  ASSERT_TRUE(datas);
  EXPECT_EQ(datas->priceBase, 700);
  EXPECT_EQ(datas->upgradePriceBase, 100);  // absent: the default
  ASSERT_EQ(datas->list.size(), 1u);
  const VehicleBase& car = datas->list[0];
  EXPECT_EQ(car.star, 3);
  EXPECT_EQ(car.currencyType, CurrencyType::Ad);
  EXPECT_EQ(car.count, -1);
  ASSERT_EQ(car._upgradeList.size(), 1u);
  EXPECT_EQ(car._upgradeList[0].maxLevel, 4);
  EXPECT_EQ(car._upgradeList[0].valueBase, 1.5f);
  EXPECT_EQ(car._upgradeList[0].updateType, CurrencyType::Hard);
  // This default belongs to the upgrade itself; the catalogue's own priceBase of 700 does not
  // reach down to it.
  EXPECT_EQ(car._upgradeList[0].priceBase, 1000);
  EXPECT_EQ(car._specialList[0].prefabName, "Sport");
  // An absent member is not a fault, so nothing at all may be logged here.
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(CatalogueJsonTest, FaultsAreLoggedAndSkipped) {
  Asset("Test/Stages", R"({"list": [{"id": "s1", "colour": "red", "levels": [
      {"id": "l1", "mode": "Flying", "timeOut": "long", "currentRank": 3, "isUnlocked": true,
       "missions": [{"target": 4294967296}, {"target": 2, "rewards": [{"type": "Level", "value": 5}]}]}]}]})");
  const std::optional<StageDatas> stages = CatalogueJson::Load<StageDatas>("Test/Stages");
  ASSERT_TRUE(stages);
  const StageLevel& level = stages->list[0].levels[0];
  EXPECT_EQ(level.mode, GameMode::Time);
  EXPECT_EQ(level.timeOut, 60.0f);
  EXPECT_EQ(level.currentRank(), 0);  // play records are not designer data
  EXPECT_TRUE(level.isUnlocked);
  // 4294967296 is 2^32, which a plain cut to 32 bits would turn into 0; the 1 shows that the
  // default was kept.
  EXPECT_EQ(level.missions[0].target, 1);
  EXPECT_EQ(level.missions[0].rewards.size(), 2u);  // the defaults
  // A list that is present replaces the two default rewards instead of adding to them.
  ASSERT_EQ(level.missions[1].rewards.size(), 1u);
  EXPECT_EQ(level.missions[1].rewards[0].type, CurrencyType::Level);
  // The whole list is compared, so order counts: unknown members are reported after the known ones
  // of the same object, nested objects included. That puts currentRank after missions, and colour
  // after everything in levels.
  EXPECT_EQ(log->messages(engine::LogType::Error),
            (std::vector<std::string>{
                "Catalogue Test/Stages.list[0].levels[0].mode: expected a game mode name; skipped",
                "Catalogue Test/Stages.list[0].levels[0].timeOut: expected a number; skipped",
                "Catalogue Test/Stages.list[0].levels[0].missions[0].target: expected a 32-bit whole number; skipped",
                "Catalogue Test/Stages.list[0].levels[0].currentRank: no such member; skipped",
                "Catalogue Test/Stages.list[0].colour: no such member; skipped"}));
}

TEST_F(CatalogueJsonTest, ANumberBeyondTheFloatRangeKeepsTheDefault) {
  // Both numbers are valid JSON and fit a double, but a float ends near 3.4e38, so an unchecked
  // conversion would give an infinite time. The second covers the negative side.
  Asset("Test/Stages", R"({"list": [{"id": "s1", "levels": [
      {"id": "l1", "timeOut": 1e300}, {"id": "l2", "timeOut": -1e39}]}]})");
  const std::optional<StageDatas> stages = CatalogueJson::Load<StageDatas>("Test/Stages");
  ASSERT_TRUE(stages);
  EXPECT_EQ(stages->list[0].levels[0].timeOut, 60.0f);
  EXPECT_EQ(stages->list[0].levels[1].timeOut, 60.0f);
  EXPECT_EQ(log->messages(engine::LogType::Error),
            (std::vector<std::string>{"Catalogue Test/Stages.list[0].levels[0].timeOut: expected a number; skipped",
                                      "Catalogue Test/Stages.list[0].levels[1].timeOut: expected a number; skipped"}));
}

TEST_F(CatalogueJsonTest, AMissingOrDamagedAssetGivesNone) {
  // This text parses but its root is an array; the next one breaks off in the middle of a list.
  Asset("Test/List", "[1, 2]");
  Asset("Test/Broken", "{\"list\": [");
  EXPECT_FALSE(CatalogueJson::Load<StageDatas>("Test/Missing"));
  EXPECT_FALSE(CatalogueJson::Load<StageDatas>("Test/List"));
  EXPECT_FALSE(CatalogueJson::Load<StageDatas>("Test/Broken"));
  const std::vector<std::string> errors = log->messages(engine::LogType::Error);
  // front() and back() need at least one entry, so the test stops here if nothing was logged.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "Catalogue Test/Missing NOT FOUND in Resources");
  EXPECT_EQ(errors.back(), "Catalogue Test/Broken is not a JSON object");
}

}  // namespace
}  // namespace tarmac::test
