/*
 * Checks the item catalogue: which item counts as current, what goes into the save list and comes
 * back from it, when trials end, and how items are searched. Most tests build a small catalogue
 * with ids "a", "b", "c", set flags directly and compare returned pointers with addresses inside
 * `list`, so the list must not grow or be reordered while such a pointer is in use. Reading
 * current() changes state, as it grants and selects the item it settles on, so its place among the
 * other calls matters. Player state travels from saveList() through records to
 * UpdateFromSaveData() on another catalogue, matched by id. Trial ends live in PlayerPrefs under
 * the item's id instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/ItemBase.hpp"
#include "data/ItemDatas.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "tests/data/CatalogueFixture.hpp"

namespace tarmac::test {
namespace {

using Items = ItemDatas<ItemBase>;

class ItemDatasTest : public CatalogueTest {
 protected:
  // a, b, c: nothing unlocked, owned or selected.
  static Items Catalogue(int count = 3) {
    // Ids are single letters counted up from 'a', and the names follow as "Item a" and so on,
    // which the lookup by name relies on. The indexes are set last, once all items are in the
    // list.
    Items items;
    for (int i = 0; i < count; ++i) items.list.push_back(Item<ItemBase>(std::string(1, static_cast<char>('a' + i))));
    items.UpdateIndex();
    return items;
  }
  // Keeps order and duplicates, so comparing the result also checks the order of the records.
  static std::vector<std::string> Ids(const std::vector<ItemData>& records) {
    std::vector<std::string> ids;
    for (const ItemData& r : records) ids.push_back(r.id);
    return ids;
  }
};

// ---- current item ----

struct CurrentCase {
  // Used as the test's name suffix by the generator at the end of the table, so it must be unique
  // and made of letters, digits or underscores.
  const char* name;
  std::vector<std::pair<bool, bool>> flags;  // per item: selected, owned
  int expected;                              // position of the current item
  friend void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.name; }
};

class ItemDatasCurrent : public ItemDatasTest, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(ItemDatasCurrent, SettlesOnAnItemAndGrantsIt) {
  Items items = Catalogue();
  // The flags are written straight into the items, before the first read of current(), so no item
  // is held yet and the choice rests on the flags alone.
  for (std::size_t i = 0; i < GetParam().flags.size(); ++i) {
    items.list[i].isSelected = GetParam().flags[i].first;
    items.list[i].isOwner = GetParam().flags[i].second;
  }
  ItemBase* current = items.current();
  ASSERT_EQ(current, &items.list[GetParam().expected]);
  // In the row where nothing is owned, the flags were false before the read: current() itself made
  // the first item owned and selected.
  EXPECT_TRUE(current->isOwner);
  EXPECT_TRUE(current->isSelected);
  EXPECT_EQ(items.current(), current);  // held from now on
}

// The choice goes in three stages: the first item both selected and owned, else the first owned,
// else the first in the list. With a selected but not owned and c owned, a is passed over and c at
// position 2 wins. With all three selected and b and c owned, b at position 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Rows, ItemDatasCurrent,
    ::testing::Values(CurrentCase{"NothingOwnedGivesTheFirst", {{false, false}, {false, false}, {false, false}}, 0},
                      CurrentCase{"FirstOwned", {{false, false}, {false, true}, {false, true}}, 1},
                      CurrentCase{"SelectedAndOwnedBeatsOwned", {{false, false}, {false, true}, {true, true}}, 2},
                      CurrentCase{"SelectedButNotOwnedDoesNotCount", {{true, false}, {false, false}, {false, true}}, 2},
                      CurrentCase{"TwoSelectedTheFirstOwnedWins", {{true, false}, {true, true}, {true, true}}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemDatasTest, AnEmptyCatalogueHasNoCurrentItem) {
  Items items;
  // A lookup that finds nothing falls back to the current item, which is null here, so callers
  // must expect null from an empty catalogue.
  EXPECT_EQ(items.current(), nullptr);
  EXPECT_EQ(items.GetById("a"), nullptr);
  EXPECT_EQ(items.favorite(), nullptr);
}

TEST_F(ItemDatasTest, AHeldItemWithoutNameCountsAsNone) {
  Items items = Catalogue();
  items.list[2].isOwner = items.list[2].isSelected = true;
  // The first item becomes the held one, then loses its name. The next read must drop it and
  // choose afresh, landing on c, which was set owned and selected beforehand.
  items.set_current(&items.list[0]);
  items.list[0].name.clear();
  EXPECT_EQ(items.current(), &items.list[2]);
}

TEST_F(ItemDatasTest, SettingTheCurrentItemMovesTheSelectionAndRaisesOnce) {
  Items items = Catalogue();
  // This first read settles on a and grants it. The recorder and the cleared log come after it, so
  // that only the explicit changes below are counted.
  ASSERT_EQ(items.current(), &items.list[0]);
  ChangeRecorder<ItemBase> changes(Items::OnChanged());
  log->Clear();

  items.set_current(&items.list[0]);  // the held item: nothing happens
  items.set_current(&items.list[1]);
  EXPECT_FALSE(items.list[0].isSelected);
  EXPECT_TRUE(items.list[1].isSelected);
  EXPECT_EQ(changes.items, std::vector<ItemBase*>{&items.list[1]});
  EXPECT_EQ(log->messages(engine::LogType::Log), std::vector<std::string>{"ItemBase Current OnChanged b"});

  items.set_current(nullptr);  // clears the flag, raises nothing
  EXPECT_FALSE(items.list[1].isSelected);
  EXPECT_EQ(changes.items.size(), 1u);
  // The first item is owned because the read at the start of the test granted it, so it is found
  // again after the selection was cleared.
  EXPECT_EQ(items.current(), &items.list[0]);  // the first owned item settles again
}

TEST_F(ItemDatasTest, OneChangedEventPerItemTypeServesTemplateAndCopy) {
  Items asset = Catalogue();
  Items copy = asset;
  ChangeRecorder<ItemBase> changes(Items::OnChanged());
  // The event belongs to the item type, not to a catalogue object. ItemDatas<ItemData> is another
  // instantiation with its own event, and must stay silent here.
  ChangeRecorder<ItemData> others(ItemDatas<ItemData>::OnChanged());
  asset.set_current(&asset.list[1]);
  copy.SetChanged(&copy.list[2]);
  EXPECT_EQ(changes.items, (std::vector<ItemBase*>{&asset.list[1], &copy.list[2]}));
  EXPECT_TRUE(others.items.empty());
  EXPECT_FALSE(copy.list[1].isSelected);  // the copy's items are its own
}

TEST_F(ItemDatasTest, AnItemOfAnotherCatalogueIsRefused) {
  Items items = Catalogue();
  Items other = Catalogue();
  ItemBase* held = items.current();
  // Both catalogues have an item with id "b", so an id check would let this through. The pointer
  // has to lie in this catalogue's own list; if not, the held item stays and the foreign item's
  // flags are left alone.
  items.set_current(&other.list[1]);
  EXPECT_EQ(items.current(), held);
  EXPECT_FALSE(other.list[1].isSelected);
  EXPECT_EQ(log->messages(engine::LogType::Error), std::vector<std::string>{"ItemBase b is not an item of this catalogue"});
}

TEST_F(ItemDatasTest, LookupsFallBackToTheCurrentItem) {
  Items items = Catalogue();
  items.list[1].isOwner = true;
  EXPECT_EQ(items.GetById("c"), &items.list[2]);
  EXPECT_EQ(items.GetByname("Item a"), &items.list[0]);
  // An unknown id gives the current item, here b as the first owned one, not null. Where a missing
  // id must be noticed, use TryGetById, which returns false and sets the output to null.
  EXPECT_EQ(items.GetById("nothing"), &items.list[1]);
  ItemBase* found = &items.list[0];
  EXPECT_FALSE(items.TryGetById("nothing", found));
  EXPECT_EQ(found, nullptr);
}

// ---- save list and restore ----

TEST_F(ItemDatasTest, SaveListHoldsOnlyThePlayersStateOfEarnedItems) {
  // Being unlocked, owned or partly paid for is each enough for a record, so a, c and d are saved.
  // A changed count alone is not, which leaves out b, and e was never touched.
  Items items = Catalogue(5);
  items.list[0].isUnlocked = true;
  items.list[1].count = 0;  // opened only
  items.list[2].isOwnerPay = 2;
  items.list[3].isOwner = true;
  items.list[3].isOwnerBy = CurrencyType::Ad;
  items.list[3].count = 4;
  items.list[3].price = 900;
  items.list[3].description = "designer text";
  const std::vector<ItemData> records = items.saveList();
  EXPECT_EQ(Ids(records), (std::vector<std::string>{"a", "c", "d"}));

  // The record of d carries ownership, its kind and the count. Name, price and description stay at
  // their defaults, so an old save can't bring back outdated designer data such as the price of
  // 900.
  const ItemData& d = records[2];
  EXPECT_TRUE(d.isOwner);
  EXPECT_EQ(d.isOwnerBy, CurrencyType::Ad);
  EXPECT_EQ(d.count, 4);
  ItemData defaults;
  EXPECT_EQ(d.name, defaults.name);
  EXPECT_EQ(d.price, defaults.price);
  EXPECT_EQ(d.description, defaults.description);
}

TEST_F(ItemDatasTest, RestoreMatchesRecordsByIdInAnyOrder) {
  Items saved = Catalogue(4);
  saved.list[1].isUnlocked = saved.list[1].isOwner = true;
  saved.list[1].count = 3;
  saved.list[1].isOwnerBy = CurrencyType::Hard;
  saved.list[3].isOwnerPay = 1;
  saved.set_current(&saved.list[1]);
  std::vector<ItemData> records = saved.saveList();
  // The save list is b, d. Reversed and with the unknown record put in the middle, it reads d,
  // removed_item, b, so matching by position would fail.
  std::reverse(records.begin(), records.end());
  ItemData unknown;
  unknown.id = "removed_item";
  unknown.isOwner = true;
  records.insert(records.begin() + 1, unknown);

  // The designer data moved "d" to the front and added "e", which has no record.
  Items restored = Catalogue(4);
  // The rotation turns a, b, c, d into d, a, b, c, and e is appended after it.
  std::rotate(restored.list.begin(), restored.list.begin() + 3, restored.list.end());
  restored.list.push_back(Item<ItemBase>("e"));
  restored.list.back().count = 7;
  restored.UpdateFromSaveData(records);

  ItemBase* b = nullptr;
  ASSERT_TRUE(restored.TryGetById("b", b));
  EXPECT_TRUE(b->isUnlocked && b->isOwner);
  EXPECT_EQ(b->count, 3);
  EXPECT_EQ(b->isOwnerBy, CurrencyType::Hard);
  EXPECT_EQ(restored.current(), b);
  ItemBase* d = nullptr;
  ASSERT_TRUE(restored.TryGetById("d", d));
  EXPECT_EQ(d->isOwnerPay, 1);
  EXPECT_EQ(restored.list.back().count, 7);  // no record: designer values
  // The new save list follows the catalogue's order, d before b, not the order of the records. The
  // item e has a count of 7 but nothing earned, so it gets no record.
  EXPECT_EQ(Ids(restored.saveList()), (std::vector<std::string>{"d", "b"}));  // the unknown record is gone
}

TEST_F(ItemDatasTest, RestoreGivesARecordToTheFirstOfTwoEqualIds) {
  Items items = Catalogue(2);
  // Two items now share the id "a". One record serves one item, the first in the list, and the
  // second keeps its unowned state.
  items.list[1].id = "a";
  ItemData record = Item<ItemData>("a", true, true, true);
  items.UpdateFromSaveData({record});
  EXPECT_TRUE(items.list[0].isOwner);
  EXPECT_FALSE(items.list[1].isOwner);
}

TEST_F(ItemDatasTest, RestoreWithTwoSelectedKeepsBothFlagsAndTheOwnedOneIsCurrent) {
  Items items = Catalogue();
  // Of the three flags after the id, the second is ownership and the third is selection. Restoring
  // copies both selections as they are; it is current() that then passes over a, which isn't
  // owned, and takes c.
  items.UpdateFromSaveData({Item<ItemData>("a", true, false, true), Item<ItemData>("c", true, true, true)});
  EXPECT_EQ(items.current(), &items.list[2]);
  EXPECT_TRUE(items.list[0].isSelected);
}

TEST_F(ItemDatasTest, ACopyHoldsNothingSoItsRestoreFollowsTheSavedSelection) {
  Items asset = Catalogue();
  ASSERT_EQ(asset.current(), &asset.list[0]);  // a designer tool read the template
  // The copy takes over the flags but not the held item. If it did hold a, current() would return
  // that at once and the saved selection of c would never be looked at.
  Items copy = asset;
  copy.UpdateFromSaveData({Item<ItemData>("a", true, true, false), Item<ItemData>("c", true, true, true)});
  EXPECT_EQ(copy.current(), &copy.list[2]);
  EXPECT_FALSE(copy.list[0].isSelected);
  Items assigned;
  // Copy assignment must drop the held item in the same way. With a deselected and b selected and
  // owned, the read has to choose from the flags and give b.
  assigned = asset;
  assigned.list[0].isSelected = false;
  assigned.list[1].isSelected = assigned.list[1].isOwner = true;
  EXPECT_EQ(assigned.current(), &assigned.list[1]);
}

TEST_F(ItemDatasTest, AnOpenedOnlyItemShowsUnopenedAfterARestart) {
  Items played = Catalogue();
  played.list[1].count = 0;
  Items restarted = Catalogue();
  // A count of 0 with nothing earned produces no record, so the fresh catalogue keeps its starting
  // count of -1.
  restarted.UpdateFromSaveData(played.saveList());
  EXPECT_EQ(restarted.list[1].count, -1);
}

// ---- trials ----

struct TrialTextCase {
  const char* name;
  // No value means the key was never written, which is normal and silent. An empty string is a
  // written value that can't be read, and is logged.
  std::optional<std::string> stored;
  std::int64_t ticks;
  bool logged;
  friend void PrintTo(const TrialTextCase& c, std::ostream* os) { *os << c.name; }
};

class ItemTrialText : public CatalogueTest, public ::testing::WithParamInterface<TrialTextCase> {};

TEST_P(ItemTrialText, ReadsTheStoredTrialEnd) {
  // The item's id is itself the settings key, so the text has to be stored under the same
  // "level_1".
  if (GetParam().stored) engine::PlayerPrefs::SetString("level_1", *GetParam().stored);
  ItemData item = Item<ItemData>("level_1");
  EXPECT_EQ(item.timeTrial(), GetParam().ticks);
  EXPECT_EQ(!log->messages(engine::LogType::Warning).empty(), GetParam().logged);
}

// Blanks around the number, a plus sign, thousands separators and a fraction of zeros are
// accepted: " +1,234,567 " gives 1234567 and "42.00" gives 42. Everything else reads as 0, meaning
// no trial, with a warning. The calendar row still fits into 64 bits and is refused by its range,
// while the last row doesn't fit at all.
INSTANTIATE_TEST_SUITE_P(Rows, ItemTrialText,
                         ::testing::Values(TrialTextCase{"Absent", std::nullopt, 0, false},
                                           TrialTextCase{"Zero", "0", 0, false},
                                           TrialTextCase{"Decimal", "638546112000000000", 638546112000000000, false},
                                           TrialTextCase{"BlanksSignAndSeparators", " +1,234,567 ", 1234567, false},
                                           TrialTextCase{"ZeroFraction", "42.00", 42, false},
                                           TrialTextCase{"NotANumber", "tomorrow", 0, true},
                                           TrialTextCase{"Empty", "", 0, true},
                                           TrialTextCase{"Fraction", "42.5", 0, true},
                                           TrialTextCase{"Negative", "-5", 0, true},
                                           TrialTextCase{"BeyondTheCalendar", "3155378976000000000", 0, true},
                                           TrialTextCase{"BeyondInt64", "99999999999999999999", 0, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatalogueTest, ATrialEndIsWrittenThroughToTheSettingsFile) {
  ItemData item = Item<ItemData>("level_1");
  EXPECT_FALSE(item.isTrial());
  const std::int64_t end = engine::Clock::NowTicks() + engine::Clock::TicksPerDay;
  item.set_timeTrial(end);
  EXPECT_TRUE(item.isTrial());
  // The setter has to flush by itself. The second store below is opened on the same file, so it
  // sees what reached the disk and not what is in memory.
  EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());
  engine::SettingsStore file(engine::PlayerPrefs::store().file());
  EXPECT_EQ(file.GetString("level_1"), std::to_string(end));

  ItemData again = Item<ItemData>("level_1");  // a fresh copy reads the store
  EXPECT_EQ(again.timeTrial(), end);
  // The clock moves by exactly the length of the trial, which tests the boundary: a trial whose
  // end equals the present moment is already over.
  engine::Clock::Advance(engine::Clock::TicksPerDay);
  EXPECT_FALSE(again.isTrial());  // the end is not after now
}

// ---- queries ----

TEST_F(ItemDatasTest, RandomOrdersArePermutationsThatFollowTheSeed) {
  engine::Random::InitState(7);
  const std::vector<std::size_t> first = item_datas::RandomOrder(16);
  engine::Random::InitState(7);
  EXPECT_EQ(item_datas::RandomOrder(16), first);
  // Sixteen distinct values prove that no index is repeated. The seed is fixed, so the comparison
  // with the sorted order gives the same result on every run.
  EXPECT_EQ(std::set<std::size_t>(first.begin(), first.end()).size(), 16u);
  std::vector<std::size_t> sorted(16);
  for (std::size_t i = 0; i < 16; ++i) sorted[i] = i;
  EXPECT_NE(first, sorted);
}

TEST_F(ItemDatasTest, DifferentItemQueries) {
  Items items = Catalogue(4);
  items.list[1].isUnlocked = items.list[2].isUnlocked = true;
  // The pick among several matches is random, so one draw could be right by luck. With b excluded,
  // the unlocked request has c as its sole match, while the locked one may give a or d.
  for (int draw = 0; draw < 20; ++draw) {
    ItemBase* other = items.GetDiffirentBy(&items.list[1], true);
    EXPECT_EQ(other, &items.list[2]);
    ItemBase* locked = items.GetDiffirentBy(&items.list[1], false);
    EXPECT_TRUE(locked == &items.list[0] || locked == &items.list[3]);
  }
  EXPECT_EQ(items.GetDiffirentBy(nullptr, true), &items.list[1]);  // without an item: list order
  items.list[3].isUnlocked = items.list[0].isUnlocked = true;
  // All four items are unlocked by now, so no locked one exists and the query falls back to the
  // current item instead of null.
  EXPECT_EQ(items.GetDiffirentBy(&items.list[0], false), items.current());  // none found

  const std::vector<ItemBase*> all = items.GetAllDiffirentBy(&items.list[2]);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(std::count(all.begin(), all.end(), &items.list[2]), 0);
}

TEST_F(ItemDatasTest, QueriesByUnlockKind) {
  Items items = Catalogue(4);
  items.list[0].unlock = CurrencyType::Ad;
  items.list[1].unlock = CurrencyType::Ad;
  items.list[1].isUnlocked = true;
  items.list[2].isOwner = true;
  // With false the first match in list order is returned, with true a random one. The item c is
  // owned but not unlocked, so it still counts as locked; its unlock kind was left at the default,
  // which is Level.
  EXPECT_EQ(items.GetNotUnlocked(false), &items.list[0]);
  EXPECT_EQ(items.GetNotUnlockedBy(CurrencyType::Level, false), &items.list[2]);
  EXPECT_EQ(items.GetNotUnlockedBy(CurrencyType::Soft, false), &items.list[0]);  // Soft: no restriction
  EXPECT_EQ(items.GetUnlockedBy(CurrencyType::Ad, false), &items.list[1]);
  // No item of this kind is unlocked, and this query answers null rather than falling back to the
  // current item.
  EXPECT_EQ(items.GetUnlockedBy(CurrencyType::Level, false), nullptr);
  EXPECT_EQ(items.GetOwnerBy(CurrencyType::Soft, true), &items.list[2]);
  ItemBase* randomLocked = items.GetNotUnlocked(true);
  EXPECT_TRUE(randomLocked && !randomLocked->isUnlocked);
}

TEST_F(ItemDatasTest, FavoriteIsTheMostOpenedItem) {
  Items items = Catalogue(3);
  items.list[1].count = 4;
  items.list[2].count = 4;
  // On a tie of 4 openings each, the earlier item in the list wins.
  EXPECT_EQ(items.favorite(), &items.list[1]);
}

TEST_F(ItemDatasTest, DesignerTools) {
  Items items = Catalogue(2);
  items.list[0].name = "  Sport Wheel-Pro ";
  items.list[1].isOwnerPay = 3;
  items.list[1].isOwner = items.list[1].isUnlocked = true;
  // Catalogue() already numbered the items, so after the swap both indexes are stale until
  // UpdateIndex() renumbers them by position.
  std::swap(items.list[0], items.list[1]);
  items.UpdateIdByName();
  items.UpdateIndex();
  items.ResetData();
  // The blanks at both ends are trimmed, letters become lower case, and the inner blank and the
  // dash each turn into an underscore.
  EXPECT_EQ(items.list[1].id, "sport_wheel_pro");
  EXPECT_EQ(items.list[1].index, 1);
  // ResetData() sets the count to 0, not to the -1 that a new item starts with.
  EXPECT_EQ(items.list[0].count, 0);
  EXPECT_FALSE(items.list[0].isOwner || items.list[0].isUnlocked);
  EXPECT_EQ(items.list[0].isOwnerPay, 0);
}

TEST_F(CatalogueTest, AMissingThumbnailIsLoggedAndReadsAsNone) {
  ItemBase wheel = Item<ItemBase>("wheel_x");
  wheel.resoucePath = "Wheels";
  // The two reads are separate lookups, and each logs its own error, hence the same message twice
  // below.
  EXPECT_EQ(wheel.thumbnail(), nullptr);
  EXPECT_EQ(wheel.prefab(), nullptr);
  EXPECT_EQ(log->messages(engine::LogType::Error),
            (std::vector<std::string>{"wheel_x NOT FOUND in Resources", "wheel_x NOT FOUND in Resources"}));
}

}  // namespace
}  // namespace tarmac::test
