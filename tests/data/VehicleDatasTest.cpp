/*
 * Checks the vehicle catalogue, from the arithmetic of one upgrade track up to the merge of saved
 * progress. A shared fixture builds vehicles with four like tracks, puts them into an indexed
 * catalogue and hands them out as references into its list, so a test's edits act on the catalogue
 * itself. Levels, prices and values are also read back after passing through save records, a save
 * file and a second catalogue. Ownership, the current vehicle and the two-slot offer are linked:
 * making a vehicle current also makes it owned, which changes what can be offered next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/SettingsKeys.hpp"
#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "data/ItemBase.hpp"
#include "data/VehicleDatas.hpp"
#include "tests/data/CatalogueFixture.hpp"

namespace tarmac::test {
namespace {

// ---- upgrade tracks ----

struct TrackCase {
  const char* name;
  // The price at a level is priceBase + priceStep * priceScale * level, rounded down: 100 + 33 *
  // 1.5 * 3 = 248.5 becomes 248.
  std::int32_t priceBase, priceStep;
  float priceScale, valueBase, valueMax;
  std::int32_t maxLevel, level;
  std::int32_t price;
  // The step is (valueMax - valueBase) / maxLevel, 20 / 10 = 2 in the default rows, so level 3
  // gives 256 and next 258. `next` is not capped: at level 10 it reads 272 above a maximum of 270.
  // With no levels the step is 0 and `max` reads valueBase, 30 rather than 40.
  float current, next, max, changed;
  bool isMax;
  // GoogleTest finds this by argument-dependent lookup, so a failure prints the row's name instead
  // of its raw bytes.
  friend void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeItemValues : public ::testing::TestWithParam<TrackCase> {};

TEST_P(UpgradeItemValues, PerLevel) {
  const TrackCase& c = GetParam();
  UpgradeItem track;
  track.priceBase = c.priceBase;
  track.priceStep = c.priceStep;
  track.priceScale = c.priceScale;
  track.valueBase = c.valueBase;
  track.valueMax = c.valueMax;
  track.maxLevel = c.maxLevel;
  track.set_currentLevel(c.level);
  EXPECT_EQ(track.price(), c.price);
  // price() also writes its result to _price, a member that goes into the save, so this check must
  // follow the call.
  EXPECT_EQ(track._price, c.price);
  EXPECT_FLOAT_EQ(track.currentValue(), c.current);
  EXPECT_FLOAT_EQ(track.nextValue(), c.next);
  EXPECT_FLOAT_EQ(track.maxValue(), c.max);
  EXPECT_FLOAT_EQ(track.changedValue(), c.changed);
  EXPECT_EQ(track.isMax(), c.isMax);
  EXPECT_EQ(track.rewardPoint(), c.level * 50);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UpgradeItemValues,
    ::testing::Values(TrackCase{"Defaults", 1000, 100, 1.0f, 250, 270, 10, 0, 1000, 250, 252, 270, 2, false},
                      TrackCase{"DefaultsLevel3", 1000, 100, 1.0f, 250, 270, 10, 3, 1300, 256, 258, 270, 2, false},
                      TrackCase{"AtMax", 1000, 100, 1.0f, 250, 270, 10, 10, 2000, 270, 272, 270, 2, true},
                      TrackCase{"SpeedOfAStar2Car", 300, 5, 1.0f, 186.2f, 226, 2, 1, 305, 206.1f, 226, 226, 19.9f, false},
                      TrackCase{"ScaledGrowthIsFloored", 100, 33, 1.5f, 10, 20, 4, 3, 248, 17.5f, 20, 20, 2.5f, false},
                      TrackCase{"NoLevelsHasNoStep", 100, 10, 1.0f, 30, 40, 0, 0, 100, 30, 30, 30, 0, true}),
    [](const auto& row) { return std::string(row.param.name); });

class VehicleDatasTest : public CatalogueTest {
 protected:
  // A vehicle with the four tracks (levels 0, ranges per id) and a wheel and a paint.
  static VehicleBase Vehicle(const std::string& id, std::int32_t star = 2, bool owned = false) {
    VehicleBase v = Item<VehicleBase>(id, owned, owned);
    v.star = star;
    // Tests rely on this order and reach the tracks by index, from 0 for top_speed to 3 for nitro.
    for (const char* track : {"top_speed", "acceleration", "handling", "nitro"}) {
      UpgradeItem& t = v._upgradeList.emplace_back();
      t.id = track;
      t.name = track;
      // Three levels from 100 to 130 make a step of 10, so a track at level 2 reads 120.
      t.maxLevel = 3;
      t.valueBase = 100;
      t.valueMax = 130;
    }
    v._specialList = {{"wheel", "Wheel Sport"}, {"paint", "Paint Blue"}};
    return v;
  }
  static VehicleDatas Catalogue(std::vector<VehicleBase> vehicles) {
    VehicleDatas datas;
    datas.list = std::move(vehicles);
    datas.UpdateIndex();
    return datas;
  }
  // Returns the element inside datas.list, so edits change the catalogue. Pass only ids the
  // catalogue holds, since a reference has no way to say "not found".
  static VehicleBase& Get(VehicleDatas& datas, const std::string& id) {
    VehicleBase* v = nullptr;
    EXPECT_TRUE(datas.TryGetById(id, v)) << id;
    return *v;
  }
  static std::string IdOf(const VehicleBase* v) { return v ? v->id : "none"; }
};

TEST_F(VehicleDatasTest, TracksRiseOneLevelAtATimeUpToTheirMaximum) {
  VehicleBase car = Vehicle("car");
  EXPECT_EQ(car.totalMaxUpgradeLevel(), 12);
  // Three rounds bring three tracks to level 3, two by id and one by pointer: 9 levels of 12, with
  // nitro still at 0.
  for (int i = 0; i < 3; ++i) {
    car.UpdateById("top_speed");
    car.UpdateById("acceleration");
    car.Update(car.handling());
  }
  car.UpdateById("top_speed");  // at its maximum: unchanged
  EXPECT_EQ(car.topSpeed()->currentLevel(), 3);
  EXPECT_FLOAT_EQ(car.topSpeedValue(), 130.0f);
  EXPECT_EQ(car.totalUpgradeLevel(), 9);
  car.UpdateById("nitro");
  car.UpdateById("nitro");
  EXPECT_FALSE(car.isUpgradeMax());  // three at their maximum, one below
  car.UpdateById("nitro");
  EXPECT_TRUE(car.isUpgradeMax());
  // Raising a track by id also makes it the current one, and nitro was the last.
  EXPECT_EQ(car.current(), car.nitro());
}

TEST_F(VehicleDatasTest, TrackLookups) {
  VehicleBase car = Vehicle("car");
  EXPECT_EQ(car.current(), &car._upgradeList[0]);  // none looked up yet: the first
  // This lookup makes handling the current track as a side effect. GetUpgrade for nitro does not,
  // so `current` stays at index 2.
  EXPECT_EQ(car.GetUpgradeById("handling"), &car._upgradeList[2]);
  EXPECT_EQ(car.GetUpgrade("nitro"), &car._upgradeList[3]);
  EXPECT_EQ(car.current(), &car._upgradeList[2]);  // GetUpgrade leaves it
  // An unknown id falls back to the first track instead of null.
  EXPECT_EQ(car.GetUpgradeById("turbo"), &car._upgradeList[0]);
  car.UpdateById("turbo");  // an unknown id raises the first track
  EXPECT_EQ(car._upgradeList[0].currentLevel(), 1);
  EXPECT_EQ(car.SetSpecialItem("paint", "Paint Red"), &car._specialList[1]);
  EXPECT_EQ(car.paint()->prefabName, "Paint Red");
  // Special items are not added on demand: without a matching entry the call returns null and
  // glass stays missing.
  EXPECT_EQ(car.SetSpecialItem("glass", "Dark"), nullptr);
  EXPECT_EQ(car.glass(), nullptr);
}

TEST_F(VehicleDatasTest, AMissingTrackIsLoggedAndReadsAsNone) {
  VehicleBase car = Vehicle("car");
  car._upgradeList.pop_back();
  EXPECT_EQ(car.nitro(), nullptr);
  EXPECT_EQ(car.nitroValue(), 0.0f);
  // One error per lookup: nitro() and nitroValue() each search for the track.
  EXPECT_EQ(log->messages(engine::LogType::Error),
            (std::vector<std::string>{"nitro NULL or EMPTY", "nitro NULL or EMPTY"}));

  VehicleBase bare = Item<VehicleBase>("bare");
  // Without tracks both totals read 1, not 0, and 1 of 1 counts as fully upgraded.
  EXPECT_EQ(bare.totalUpgradeLevel(), 1);
  EXPECT_EQ(bare.totalMaxUpgradeLevel(), 1);
  EXPECT_TRUE(bare.isUpgradeMax());
  EXPECT_EQ(bare.current(), nullptr);
}

TEST_F(VehicleDatasTest, RankLetterFollowsTheStarUnlessSet) {
  // Stars 0 to 5 have a letter; the rows above and below that range give a dash.
  const std::vector<std::pair<std::int32_t, std::string>> rows = {
      {0, "D"}, {1, "C"}, {2, "B"}, {3, "A"}, {4, "S"}, {5, "SS"}, {7, "-"}, {-1, "-"}};
  for (const auto& [star, letter] : rows) {
    // rank() stores its letter in _rank, and a letter set by hand wins over the star, so each row
    // starts from a new record.
    VehicleData v;
    v.star = star;
    EXPECT_EQ(v.rank(), letter) << star;
    EXPECT_EQ(v._rank, letter);
  }
  VehicleData named;
  named.set_rank("X");
  EXPECT_EQ(named.rank(), "X");
}

TEST_F(VehicleDatasTest, UpgradeChangesAreAnnounced) {
  VehicleBase car = Vehicle("car");
  ChangeRecorder<UpgradeItem> changes(VehicleBase::OnUpgradeChanged());
  car.SetUpgradeChanged(car.handling());
  EXPECT_EQ(changes.items, std::vector<UpgradeItem*>{&car._upgradeList[2]});
}

// ---- generation tool ----

class VehicleGeneration : public VehicleDatasTest {
 protected:
  static VehicleDatas Generated(int count) {
    std::vector<VehicleBase> vehicles;
    for (int i = 0; i < count; ++i) vehicles.push_back(Vehicle("v" + std::to_string(i)));
    VehicleDatas datas = Catalogue(std::move(vehicles));
    // ForceData overwrites stars, prices, currencies and track settings, so the fixture's range of
    // 100 to 130 and its three levels do not reach the checks.
    datas.ForceData();
    return datas;
  }
  static void ExpectRange(const UpgradeItem* track, float base, float max) {
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->valueBase, base) << track->id;
    EXPECT_FLOAT_EQ(track->valueMax, max) << track->id;
  }
};

TEST_F(VehicleGeneration, TwentyVehiclesWithTheDefaultUnits) {
  // The vehicles go in alike apart from their ids, so the differences below come from position and
  // count. The checked stars rise along the list: 2 at index 0, 3 at index 5 and 5 at index 18.
  VehicleDatas datas = Generated(20);
  VehicleBase& first = datas.list[0];
  EXPECT_EQ(first.star, 2);
  EXPECT_EQ(first.currencyType, CurrencyType::Ad);
  EXPECT_EQ(first.price, 1);
  ExpectRange(first.topSpeed(), 186.2f, 226);
  ExpectRange(first.acceleration(), 30.6f, 44);
  ExpectRange(first.handling(), 44, 56);
  ExpectRange(first.nitro(), 22, 33);
  const std::vector<std::int32_t> prices = {300, 400, 200, 100};
  // The base price differs per track, while the step of 5 and the two levels are shared. With the
  // range 186.2 to 226, top speed matches the SpeedOfAStar2Car row above.
  for (std::size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(first._upgradeList[t].priceBase, prices[t]);
    EXPECT_EQ(first._upgradeList[t].priceStep, 5);
    EXPECT_EQ(first._upgradeList[t].maxLevel, 2);
  }

  EXPECT_EQ(datas.list[1].currencyType, CurrencyType::Soft);
  EXPECT_EQ(datas.list[1].price, 500);
  ExpectRange(datas.list[1].topSpeed(), 197.6f, 260);
  EXPECT_EQ(datas.list[3].currencyType, CurrencyType::Ad);
  EXPECT_EQ(datas.list[3].price, 2);
  ExpectRange(datas.list[3].topSpeed(), 266, 298);
  EXPECT_EQ(datas.list[3].topSpeed()->priceStep, datas.list[3].topSpeed()->priceBase);
  EXPECT_EQ(datas.list[5].star, 3);
  EXPECT_EQ(datas.list[5].currencyType, CurrencyType::Soft);
  EXPECT_EQ(datas.list[5].price, 4000);
  EXPECT_EQ(datas.list[18].star, 5);
  // Level pricing begins at index 0.9 * 20 = 18, so this is the first vehicle to get it.
  EXPECT_EQ(datas.list[18].currencyType, CurrencyType::Level);
  EXPECT_EQ(datas.list[18].price, 26000);
  ExpectRange(datas.list[18].topSpeed(), 551, 619);
  EXPECT_EQ(datas.list[17].currencyType, CurrencyType::Soft);  // 17 < 0.9 * 20
}

TEST_F(VehicleGeneration, TenVehiclesMakeTheLastOneLevelPriced) {
  VehicleDatas datas = Generated(10);
  EXPECT_EQ(datas.list[8].currencyType, CurrencyType::Soft);
  EXPECT_EQ(datas.list[9].currencyType, CurrencyType::Level);  // 9 >= 9.0
  // rfind from position 0 tests for a prefix only; the rest of the log line is left open.
  EXPECT_EQ(log->messages(engine::LogType::Log).front().rfind("Item v0 Price: 1 - Ad --- Star: 2 Price Upgrade: 300 ", 0), 0u);
}

// ---- save and merge ----

TEST_F(VehicleDatasTest, SaveListCarriesTheEarnedVehiclesWithTheirTracks) {
  VehicleDatas datas = Catalogue({Vehicle("a", 2, true), Vehicle("b"), Vehicle("c"), Vehicle("d")});
  Get(datas, "a").UpdateById("nitro");
  Get(datas, "a").isOwnerBy = CurrencyType::Ad;
  Get(datas, "c").isOwnerPay = 1;
  Get(datas, "d").isUnlocked = true;
  const std::vector<VehicleData> records = datas.saveDataList();
  // Being owned, having a nonzero isOwnerPay or being unlocked is each enough to be saved. b has
  // none of these and is left out; the others keep their catalogue order.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].id, "a");
  EXPECT_EQ(records[1].id, "c");
  EXPECT_EQ(records[2].id, "d");
  EXPECT_EQ(records[0]._upgradeList[3].currentLevel(), 1);
  EXPECT_EQ(records[0]._specialList.size(), 2u);
  EXPECT_EQ(records[0].isOwnerBy, CurrencyType::Soft);  // not a saved member of the record
  // The record's default, not the vehicle's 2: the star is left to the designer's catalogue.
  EXPECT_EQ(records[0].star, 1);
  // UpdateById made nitro the current track of a, but that choice is not carried into the record.
  EXPECT_FALSE(records[0]._current.has_value());
}

TEST_F(VehicleDatasTest, MergeOfSavedVehiclesIntoTheCatalogue) {
  VehicleDatas played = Catalogue({Vehicle("a", 2, true), Vehicle("b"), Vehicle("c")});
  Get(played, "a").GetUpgradeById("handling")->set_currentLevel(2);
  Get(played, "a").SetSpecialItem("wheel", "Wheel Classic");
  Get(played, "a").isSelected = true;
  Get(played, "a").count = 5;
  // A nonzero isOwnerPay gets b a record although it is neither owned nor unlocked; c gets none.
  Get(played, "b").isOwnerPay = 2;
  Get(played, "b").isOwnerBy = CurrencyType::Ad;
  std::vector<VehicleData> records = played.saveDataList();
  VehicleData removed;
  removed.id = "removed";
  removed.isOwner = true;
  // Placed first, so the merge must pass over an id the catalogue does not know and still apply
  // the records after it.
  records.insert(records.begin(), removed);

  // The next build changes the designer ranges of "a", unlocks "b" and adds "d".
  VehicleDatas designer = Catalogue({Vehicle("d"), Vehicle("c"), Vehicle("b"), Vehicle("a", 3)});
  Get(designer, "a").handling()->valueMax = 500;
  Get(designer, "b").isUnlocked = true;
  Get(designer, "b").isOwnerBy = CurrencyType::Hard;
  Get(designer, "d").nitro()->valueMax = 999;
  designer.UpdateFromSaveData(records);

  VehicleBase& a = Get(designer, "a");
  EXPECT_TRUE(a.isOwner && a.isUnlocked && a.isSelected);
  EXPECT_EQ(a.count, 5);
  EXPECT_EQ(a.handling()->currentLevel(), 2);
  EXPECT_FLOAT_EQ(a.handling()->valueMax, 130.0f);  // the saved range, not the new designer one
  // 100 + 2 * 10 = 120. With the new maximum of 500 the same level would read about 366.7.
  EXPECT_FLOAT_EQ(a.handlingValue(), 120.0f);
  EXPECT_EQ(a.wheel()->prefabName, "Wheel Classic");
  EXPECT_EQ(a.star, 3);  // not in the record: designer value
  VehicleBase& b = Get(designer, "b");
  EXPECT_TRUE(b.isUnlocked);  // a saved false never locks
  EXPECT_FALSE(b.isOwner);
  EXPECT_EQ(b.isOwnerPay, 2);
  EXPECT_EQ(b.isOwnerBy, CurrencyType::Hard);  // not restored
  EXPECT_FLOAT_EQ(Get(designer, "d").nitro()->valueMax, 999.0f);  // no record: designer values
  EXPECT_FALSE(Get(designer, "c").isOwner);
  // The restore does not settle the current vehicle; the first read picks the selected owned one.
  EXPECT_FALSE(Get(designer, "d").isOwner);
  EXPECT_EQ(designer.current(), &a);
}

TEST_F(VehicleDatasTest, ASavedVehicleWithoutTracksOrSpecialsKeepsTheDesignersLists) {
  VehicleDatas datas = Catalogue({Vehicle("a", 2, true)});
  VehicleData record;
  record.id = "a";
  record.isOwner = true;
  datas.UpdateFromSaveData({record});
  EXPECT_EQ(Get(datas, "a")._upgradeList.size(), 4u);
  EXPECT_EQ(Get(datas, "a")._specialList.size(), 2u);
  // SetSpecialItem only edits an existing entry, so an emptied list would make it return null.
  EXPECT_NE(Get(datas, "a").SetSpecialItem("wheel", "Wheel Classic"), nullptr) << "the garage's choice has its entry";
  EXPECT_EQ(datas.saveDataList()[0]._specialList.size(), 2u);
  // Exactly one warning, for the tracks; the empty special list is passed over silently.
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            std::vector<std::string>{"Saved vehicle a has no upgrade tracks; its designer tracks are kept"});
}

TEST_F(VehicleDatasTest, UpgradesSurviveASaveFile) {
  {
    // The inner scope ends the played catalogue before loading, so what is checked later can only
    // come from the file.
    VehicleDatas played = Catalogue({Vehicle("a", 2, true), Vehicle("b")});
    Get(played, "a").UpdateById("top_speed");
    Get(played, "a").UpdateById("top_speed");
    // Called for its side effect: it stores 1000 + 2 * 100 = 1200 in _price, which is then saved.
    Get(played, "a").topSpeed()->price();
    GameData data;
    data.vehicleDatas = played.saveDataList();
    FileData::Save("game", data);
  }
  const std::optional<GameData> loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  VehicleDatas datas = Catalogue({Vehicle("a"), Vehicle("b")});
  datas.UpdateFromSaveData(loaded->vehicleDatas);
  EXPECT_EQ(Get(datas, "a").topSpeed()->currentLevel(), 2);
  EXPECT_FLOAT_EQ(Get(datas, "a").topSpeedValue(), 120.0f);
  EXPECT_EQ(Get(datas, "a").topSpeed()->_price, 1200);
  EXPECT_TRUE(Get(datas, "a").isOwner);
}

// ---- ownership ----

TEST_F(VehicleDatasTest, LockCarNeverLeavesThePlayerWithoutACar) {
  VehicleDatas datas = Catalogue({Vehicle("a", 2, true), Vehicle("b"), Vehicle("c", 2, true)});
  datas.set_current(&Get(datas, "a"));
  datas.LockCar("missing");
  // Created after set_current and the call with an unknown id, so neither can add to the recorded
  // changes.
  ChangeRecorder<VehicleBase> changes(VehicleDatas::OnChanged());
  datas.LockCar("a");
  EXPECT_FALSE(Get(datas, "a").isOwner || Get(datas, "a").isUnlocked);
  // Locking the current vehicle moves the choice to another owned one; b comes earlier in the list
  // but is not owned.
  EXPECT_EQ(datas.current(), &Get(datas, "c"));
  EXPECT_EQ(changes.items, std::vector<VehicleBase*>{&Get(datas, "c")});
  // With no other owned vehicle to move to, the lock is refused.
  datas.LockCar("c");  // the only owned vehicle now
  EXPECT_TRUE(Get(datas, "c").isOwner);
}

TEST_F(VehicleDatasTest, SetOwnerGrantsTheVehiclesWheelAndPaint) {
  VehicleDatas datas = Catalogue({Vehicle("a", 2, true), Vehicle("b")});
  Get(datas, "b").currencyType = CurrencyType::Ad;
  ItemDatas<ItemBase> wheels;
  wheels.list = {Item<ItemBase>("wheel_classic"), Item<ItemBase>("wheel_sport")};
  // The grant matches wheels by name: "Wheel Sport" is what the vehicle's wheel entry holds, while
  // the id wheel_sport appears nowhere in it.
  wheels.list[0].name = "Wheel Classic";
  wheels.list[1].name = "Wheel Sport";
  ChangeRecorder<VehicleBase> changes(VehicleDatas::OnChanged());
  // The paint catalogue may be null, and the wheel is still granted. The cast gives the null
  // pointer its item type.
  datas.SetOwner(&Get(datas, "b"), &wheels, static_cast<ItemDatas<ItemBase>*>(nullptr));
  VehicleBase& b = Get(datas, "b");
  EXPECT_TRUE(b.isOwner && b.isUnlocked);
  EXPECT_EQ(b.isOwnerBy, CurrencyType::Ad);
  EXPECT_TRUE(wheels.list[1].isOwner && wheels.list[1].isUnlocked);
  EXPECT_FALSE(wheels.list[0].isOwner);
  EXPECT_EQ(changes.items, std::vector<VehicleBase*>{&b});
  EXPECT_EQ(datas.current(), &b);
}

// ---- new-vehicle offer ----

class VehicleSuggestion : public VehicleDatasTest {
 protected:
  // index: 0 a (star 2, owned), 1 b (2), 2 c (3), 3 d (2), 4 e (4)
  VehicleDatas datas = Catalogue({Vehicle("a", 2, true), Vehicle("b", 2), Vehicle("c", 3), Vehicle("d", 2), Vehicle("e", 4)});
  // The default tells a key that is not there from one that holds an empty string.
  std::string Slot(const std::string& key) { return engine::PlayerPrefs::GetString(key, "<absent>"); }
};

TEST_F(VehicleSuggestion, OffersTheNextVehicleAndOneOfAHigherStar) {
  EXPECT_FALSE(datas.IsShowSuggestion());
  datas.SetSuggestionUnlock();  // A = b (after a), B = c (higher star, other than b)
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_00()), "b");
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_01()), "c");
  EXPECT_TRUE(datas.IsShowSuggestion());
  // The slots are saved as part of the call; nothing is left pending.
  EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());

  datas.set_current(&Get(datas, "d"));  // d is owned from now on
  datas.SetSuggestionUnlock();          // A = e (after d), B = c (first of a higher star than d)
  // The slots follow catalogue order, not the order of choice: c at index 2 goes first although e
  // was picked before it.
  EXPECT_EQ(Slot(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_00.name)), "c");
  EXPECT_EQ(Slot(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_01.name)), "e");
}

TEST_F(VehicleSuggestion, FallsBackToTheLastVehiclesNotOwned) {
  // e becomes owned here as well, which leaves b, c and d to choose from.
  datas.set_current(&Get(datas, "e"));  // nothing after e, nothing of a higher star
  datas.SetSuggestionUnlock();          // A = d (last not owned), B = c (last not owned but d)
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_00()), "c");
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_01()), "d");
}

TEST_F(VehicleSuggestion, ChangesNothingWithoutTwoCandidates) {
  datas.SetSuggestionUnlock();
  // With a already owned, this leaves e alone. One candidate cannot fill two slots, so the earlier
  // offer of b and c stays, and it also stays once no candidate is left.
  for (const char* id : {"b", "c", "d"}) Get(datas, id).isOwner = true;
  datas.SetSuggestionUnlock();  // only e is left
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_00()), "b");
  Get(datas, "e").isOwner = true;
  datas.SetSuggestionUnlock();
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_01()), "c");
}

TEST_F(VehicleSuggestion, AnUnknownSlotIdReadsAsNoOffer) {
  engine::PlayerPrefs::SetString(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_00.name), "b");
  engine::PlayerPrefs::SetString(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_01.name), "sold_out_car");
  EXPECT_EQ(IdOf(datas.newVehicleUnlocked_01()), "none");
  EXPECT_EQ(datas._newVehicleUnlocked_01, "sold_out_car");
  // Both slots must resolve to a vehicle; a valid b on its own makes no offer.
  EXPECT_FALSE(datas.IsShowSuggestion());
  EXPECT_FALSE(Get(datas, "b").isOwner);
}

TEST_F(VehicleSuggestion, ResetEmptiesBothSlots) {
  datas.SetSuggestionUnlock();
  datas.ResetSuggestionUnlock();
  // Reset stores empty strings and keeps the keys; with the keys deleted, Slot would return
  // "<absent>".
  EXPECT_EQ(Slot(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_00.name)), "");
  EXPECT_EQ(Slot(std::string(SettingsKeys::NEW_VEHICLE_UNLOCKED_01.name)), "");
  EXPECT_EQ(datas.newVehicleUnlocked_00(), nullptr);
  EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());
}

TEST_F(VehicleDatasTest, UnlockAllOwnsEveryVehicle) {
  VehicleDatas datas = Catalogue({Vehicle("a"), Vehicle("b")});
  datas.UnlockAll();
  // Both vehicles start out neither owned nor unlocked, so both flags come from UnlockAll.
  for (const VehicleBase& v : datas.list) EXPECT_TRUE(v.isOwner && v.isUnlocked);
}

}  // namespace
}  // namespace tarmac::test
