/*
 * Tests the game's configuration record: getters that repair bad stored values, setters, the
 * member table, remote overrides and the save file. Stored plants and inspects raw fields by
 * stored name through GameConfig::SaveMembers, so that what a field holds is seen apart from what
 * its getter returns. Many getters write their fallback back into the record, so the order of raw
 * checks and getter calls matters throughout. Hand-written tables of expected members and remote
 * keys are compared with the record's own table, and text dumps with one name=value line per
 * member show changes anywhere in the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/FileData.hpp"
#include "data/GameConfig.hpp"
#include "data/GameData.hpp"
#include "tests/data/SaveProbes.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// NaN makes each ordered comparison false, so a guard written as "value <= limit" would let it
// through. The NaN rows below hold the guards to the opposite form.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The two ends to which an oversized remote integer is clamped; kIntMin also serves as an extreme
// stored value.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Reads and writes one stored member by its stored name, as a save file holds it.
class Stored {
 public:
  // Writes past the setter, so a test can plant a value that the setter would ignore. The value
  // must hold exactly the field's type, with int32 for an enum, because std::get throws on any
  // other alternative; 20.0f fits a float field, 20 does not.
  static void Put(GameConfig& config, std::string_view storedName, const GameConfigValue& value) {
    Putter putter{storedName, value};
    GameConfig::SaveMembers(config, putter);
    // A misspelt name matches no member and would leave the record untouched, so it has to fail
    // here rather than let the test go on with a default.
    EXPECT_TRUE(putter.found) << storedName;
  }
  // Reads the field without its getter, so the look itself triggers no repair. An unknown name
  // records a failure and yields a default value, which lets the calling test continue.
  static GameConfigValue Get(const GameConfig& config, std::string_view storedName) {
    Getter getter{storedName, std::nullopt};
    GameConfig::SaveMembers(config, getter);
    EXPECT_TRUE(getter.value) << storedName;
    return getter.value.value_or(GameConfigValue{});
  }

 private:
  struct Putter {
    std::string_view name;
    // A reference is enough because the putter lives only for the duration of Put, while the
    // caller's value still exists.
    const GameConfigValue& value;
    bool found = false;
    // A template, so that one visitor accepts each field with its own C++ type; the branches below
    // are chosen at compile time, and the one that does not fit the type is never instantiated.
    template <class T>
    void operator()(std::string_view member, T& field) {
      if (member != name) return;
      found = true;
      // Enums have no alternative of their own in GameConfigValue and travel as int32, so they are
      // cast back here.
      if constexpr (std::is_enum_v<T>) field = static_cast<T>(std::get<std::int32_t>(value));
      else field = std::get<T>(value);
    }
  };
  struct Getter {
    std::string_view name;
    std::optional<GameConfigValue> value;
    template <class T>
    void operator()(std::string_view member, const T& field) {
      if (member != name) return;
      // The reverse of the cast in Putter, so that a value planted with Put compares equal to the
      // one Get returns.
      if constexpr (std::is_enum_v<T>) value = static_cast<std::int32_t>(field);
      else value = field;
    }
  };
};

std::string DumpOf(const GameConfig& config) { return SaveDump::Of(config); }

// The stored member names of a dump, in stored order.
std::vector<std::string> StoredNames(const std::string& dump) {
  std::vector<std::string> names;
  std::istringstream in(dump);
  // A line without '=' is kept whole, since find returns npos and substr then takes the rest. This
  // also works on a single line, as the accessor test uses it.
  for (std::string line; std::getline(in, line);) names.push_back(line.substr(0, line.find('=')));
  return names;
}

// The stored lines that differ between two dumps of the same record.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
  const auto a = SaveDump::SortedLines(before);
  const auto b = SaveDump::SortedLines(after);
  std::vector<std::string> changed;
  // set_difference needs both inputs sorted, which is why the lines are sorted first. It keeps the
  // lines of the later dump that the earlier one lacks, so one changed field gives one line with
  // its new value, not an old and new pair.
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(changed));
  return changed;
}

// GoogleTest builds a new fixture object for each test, so each test and each parameter row starts
// with a default record and its changes cannot reach the next one.
class GameConfigTest : public EngineTest {
 protected:
  // Set before a test body runs, so that FileData::Save and Load work in the fixture's directory.
  GameConfigTest() { FileData::SetPersistentDataPath(dataDir.path()); }

  GameConfig config;
};

// --- Guarded getters -------------------------------------------------------------------------

struct GuardRow {
  // Becomes the test's name, so it must be unique in the suite and made of characters that
  // GoogleTest accepts. That is why the three questTimeOut rows have different labels.
  const char* label;
  // Not derivable from the property: totalCarTrial is stored as _totalCarMegaRamp.
  const char* storedName;
  GameConfigValue outOfRange;  // a stored value the guard replaces
  GameConfigValue fallback;
  GameConfigValue inside;  // the nearest stored value the getter returns as it is
  // Wraps getters with different return types behind one signature, so that a single test body can
  // serve int and float members. The record is not const because the getter may write to it.
  std::function<GameConfigValue(GameConfig&)> read;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the bytes of the row.
void PrintTo(const GuardRow& row, std::ostream* os) { *os << row.label; }

// A getter's name cannot be table data, so the macro turns it into a lambda that calls it. The
// three values must be written in the member's own type, 0.0f and not 0 for a float, because they
// go through Stored::Put and are compared as variants.
#define GUARD_ROW(label, property, stored, outOfRange, fallback, inside) \
  GuardRow { label, stored, outOfRange, fallback, inside, [](GameConfig& c) -> GameConfigValue { return c.property(); } }

class GameConfigGuards : public GameConfigTest, public ::testing::WithParamInterface<GuardRow> {};

// A guard must both return the fallback and write it to the field. For _questTimeOut, a planted
// 20.0 reads as 90.0 and the field then holds 90.0.
TEST_P(GameConfigGuards, ReplaceAnOutOfRangeStoredValueByTheFallbackAndStoreIt) {
  const GuardRow& row = GetParam();
  Stored::Put(config, row.storedName, row.outOfRange);
  // This read must come before the raw check below, because it is the getter that writes the
  // fallback.
  EXPECT_EQ(row.read(config), row.fallback);
  EXPECT_EQ(Stored::Get(config, row.storedName), row.fallback);

  // The second half shows that the guard is no wider than intended: 30.5 in _questTimeOut comes
  // back as 30.5 and stays stored.
  Stored::Put(config, row.storedName, row.inside);
  EXPECT_EQ(row.read(config), row.inside);
  EXPECT_EQ(Stored::Get(config, row.storedName), row.inside);
}

// The rows pin the edge of each guard from both sides. healthBot rejects 1 and accepts 2, and
// questTimeOut rejects 30.0 but accepts 30.000002, which rounds to the next float above 30. Moving
// a limit or turning > into >= makes a row fail.
INSTANTIATE_TEST_SUITE_P(
    Getters, GameConfigGuards,
    ::testing::Values(
        GUARD_ROW("adShowFromLevel", adShowFromLevel, "_adShowFromLevel", -1, 0, 0),
        GUARD_ROW("adUseNativeTimeReLoad", adUseNativeTimeReLoad, "_adUseNativeTimeReLoad", 0.0f, 15.0f, 0.001f),
        GUARD_ROW("rewardLevel", rewardLevel, "_rewardLevel", 0, 10, 1),
        GUARD_ROW("rewardByAd", rewardByAd, "_rewardByAd", 0, 100, 1),
        GUARD_ROW("rewardLevelScale", rewardLevelScale, "_rewardLevelScale", -0.5f, 0.05f, 0.001f),
        GUARD_ROW("reviceCountDown", reviceCountDown, "_reviceCountDown", -1, 5, 0),
        GUARD_ROW("reviceCountMax", reviceCountMax, "_reviceCountMax", -1, 0, 0),
        GUARD_ROW("reviceNoThankCountDown", reviceNoThankCountDown, "_reviceNoThankCountDown", kIntMin, 2, 0),
        GUARD_ROW("adUseNativeBannerHeight", adUseNativeBannerHeight, "_adUseNativeBannerHeight", -1, 54, 0),
        GUARD_ROW("adUseNativeBannerSwitch", adUseNativeBannerSwitch, "_adUseNativeBannerSwitch", -1, 2, 0),
        GUARD_ROW("adUseBannerTimeReLoad", adUseBannerTimeReLoad, "_adUseBannerTimeReLoad", -1, 30, 0),
        GUARD_ROW("adUseBannerSwitch", adUseBannerSwitch, "_adUseBannerSwitch", 0, 2, 1),
        GUARD_ROW("sugessionOnLoseStreak", sugessionOnLoseStreak, "_sugessionOnLoseStreak", 0, 2, 1),
        GUARD_ROW("vehiclePriceBase", vehiclePriceBase, "_vehiclePriceBase", 0, 500, 1),
        GUARD_ROW("totalCarRace", totalCarRace, "_totalCarRace", 0, 2, 1),
        GUARD_ROW("totalCarTrial", totalCarTrial, "_totalCarMegaRamp", 0, 1, 2),
        GUARD_ROW("totalCarTraffic", totalCarTraffic, "_totalCarTraffic", 0, 12, 1),
        GUARD_ROW("healthPlayer", healthPlayer, "_healthPlayer", 0, 100, 1),
        GUARD_ROW("healthBot", healthBot, "_healthBot", 1, 100, 2),
        GUARD_ROW("questTimeOut", questTimeOut, "_questTimeOut", 20.0f, 90.0f, 30.5f),
        GUARD_ROW("questTimeOutAtTheLimit", questTimeOut, "_questTimeOut", 30.0f, 90.0f, 30.000002f),
        GUARD_ROW("questTimeOutNaN", questTimeOut, "_questTimeOut", kNaN, 90.0f, 31.0f),
        GUARD_ROW("questMission", questMission, "_questMission", 30.0f, 90.0f, 30.5f),
        GUARD_ROW("behaviorTypeIndex", behaviorTypeIndex, "_behaviorTypeIndex", 0, 2, 1),
        GUARD_ROW("carPriceRepairScale", carPriceRepairScale, "_carPriceRepairScale", 0.0f, 0.1f, 0.001f),
        GUARD_ROW("carPriceRepairScaleNaN", carPriceRepairScale, "_carPriceRepairScale", kNaN, 0.1f, 2.0f)),
    [](const ::testing::TestParamInfo<GuardRow>& row) { return std::string(row.param.label); });

// These members start at a value that their own guards reject, so the first read already changes a
// new record. The raw checks come after the reads and would still see the unrepaired default if a
// getter returned its fallback without storing it.
TEST_F(GameConfigTest, ANewRecordReadsItsZeroDefaultsAsTheirFallbacksAndStoresThem) {
  EXPECT_EQ(config.behaviorTypeIndex(), 2);
  EXPECT_EQ(config.carPriceRepairScale(), 0.1f);
  EXPECT_EQ(config.sugessionOnLoseStreak(), 2);
  EXPECT_EQ(Stored::Get(config, "_behaviorTypeIndex"), GameConfigValue{2});
  EXPECT_EQ(Stored::Get(config, "_carPriceRepairScale"), GameConfigValue{0.1f});
  EXPECT_EQ(Stored::Get(config, "_sugessionOnLoseStreak"), GameConfigValue{2});
}

// The counterpart of the guard rows: these getters have no range, so a negative time and the
// smallest integer come back untouched. Adding a guard to either would break this test.
TEST_F(GameConfigTest, PlainMembersAreUsedAsStoredWhateverTheirValue) {
  Stored::Put(config, "_timePlayToShowAd", -3.0f);
  Stored::Put(config, "adShowInterFTUE", kIntMin);
  EXPECT_EQ(config.timePlayToShowAd(), -3.0f);
  EXPECT_EQ(config.adShowInterFTUE(), kIntMin);
}

// --- Setters ---------------------------------------------------------------------------------

TEST_F(GameConfigTest, RewardSettersIgnoreValuesThatAreNotAboveZero) {
  config.set_rewardByAd(0);
  config.set_rewardByAd(-5);
  config.set_rewardLevel(0);
  config.set_rewardLevelScale(0.0f);
  // NaN is not above zero, so it is ignored like 0.0. A setter that rejected "value <= 0" instead
  // would store it.
  config.set_rewardLevelScale(kNaN);
  // 500 and 50 are what a new record holds, while the getters' fallbacks are 100 and 10. Seeing
  // the former shows that the calls left the fields alone, not that a bad value was stored and
  // repaired later.
  EXPECT_EQ(Stored::Get(config, "_rewardByAd"), GameConfigValue{500});
  EXPECT_EQ(Stored::Get(config, "_rewardLevel"), GameConfigValue{50});
  EXPECT_EQ(Stored::Get(config, "_rewardLevelScale"), GameConfigValue{0.05f});

  // Valid values must still get through; otherwise setters that ignored everything would pass the
  // checks above.
  config.set_rewardByAd(300);
  config.set_rewardLevel(7);
  config.set_rewardLevelScale(0.2f);
  EXPECT_EQ(Stored::Get(config, "_rewardByAd"), GameConfigValue{300});
  EXPECT_EQ(Stored::Get(config, "_rewardLevel"), GameConfigValue{7});
  EXPECT_EQ(Stored::Get(config, "_rewardLevelScale"), GameConfigValue{0.2f});
}

// Unlike the reward setters, these do not filter: 20.0 is stored although the getter rejects it,
// and totalCarTrial lands in the field named _totalCarMegaRamp.
TEST_F(GameConfigTest, OtherSettersStoreWhatTheyReceiveAndTheGetterCorrectsIt) {
  config.set_questTimeOut(20.0f);
  config.set_totalCarTrial(4);
  config.set_forceVersion("1.2.3");
  config.set_gameFlowMode(GameFlowMode::StageList);
  config.set_reviceType(CurrencyType::Ad);
  EXPECT_EQ(Stored::Get(config, "_questTimeOut"), GameConfigValue{20.0f});
  EXPECT_EQ(Stored::Get(config, "_totalCarMegaRamp"), GameConfigValue{4});
  EXPECT_EQ(Stored::Get(config, "forceVersion"), GameConfigValue{std::string("1.2.3")});
  EXPECT_EQ(config.gameFlowMode(), GameFlowMode::StageList);
  EXPECT_EQ(config.reviceType(), CurrencyType::Ad);
  // Kept last because this read replaces the stored 20.0 by 90.0; placed earlier, it would make
  // the raw check of _questTimeOut fail.
  EXPECT_EQ(config.questTimeOut(), 90.0f);
}

// --- Member table ----------------------------------------------------------------------------

struct ExpectedMember {
  // The name that FindMember and SetRemote look up; the stored name is what a save holds. Both are
  // spelled out by hand so that renaming either in the record shows up as a failure.
  const char* name;
  const char* storedName;
  // Enum is a kind of its own here, although its values are exchanged as int32.
  GameConfigType type;
};

using Kind = GameConfigType;
// Every member by property name, stored name and type, in stored order.
const std::vector<ExpectedMember> kExpectedMembers = {
    {"adUseNativeBannerHeight", "_adUseNativeBannerHeight", Kind::Int},
    {"adUseNativeBannerSwitch", "_adUseNativeBannerSwitch", Kind::Int},
    {"adUseBannerTimeReLoad", "_adUseBannerTimeReLoad", Kind::Int},
    {"adUseBannerSwitch", "_adUseBannerSwitch", Kind::Int},
    {"sugessionOnLoseStreak", "_sugessionOnLoseStreak", Kind::Int},
    {"vehiclePriceBase", "_vehiclePriceBase", Kind::Int},
    {"vehicleUnlockType", "_vehicleUnlockType", Kind::Int},
    {"vehicleSpeedScale", "_vehicleSpeedScale", Kind::Float},
    {"fakeMulti", "_fakeMulti", Kind::Bool},
    {"totalCarRace", "_totalCarRace", Kind::Int},
    {"totalCarTrial", "_totalCarMegaRamp", Kind::Int},
    {"totalCarTraffic", "_totalCarTraffic", Kind::Int},
    {"gameFlowMode", "_gameFlowMode", Kind::Enum},
    {"gameFirstQuest", "_gameFirstQuest", Kind::Enum},
    {"healthPlayer", "_healthPlayer", Kind::Int},
    {"healthBot", "_healthBot", Kind::Int},
    {"questTimeOut", "_questTimeOut", Kind::Float},
    {"questMissionByTimeShowAds", "_questMissionByTimeShowAds", Kind::Bool},
    {"questMission", "_questMission", Kind::Float},
    {"behaviorTypeIndex", "_behaviorTypeIndex", Kind::Int},
    {"carPriceRepairScale", "_carPriceRepairScale", Kind::Float},
    {"bundleVersion", "bundleVersion", Kind::Int},
    {"forceVersion", "forceVersion", Kind::Text},
    {"inAppUpdate", "inAppUpdate", Kind::Bool},
    {"FTUE_Play", "FTUE_Play", Kind::Bool},
    {"FTUE_Character", "_FTUE_Character", Kind::Text},
    {"FTUE_CharacterSelect", "_FTUE_CharacterSelect", Kind::Bool},
    {"FTUE_Level", "_FTUE_Level", Kind::Text},
    {"FTUE_LevelVariant", "_FTUE_LevelVariant", Kind::Text},
    {"timePlayToShowAd", "_timePlayToShowAd", Kind::Float},
    {"timePlayToShowAdReduce", "_timePlayToShowAdReduce", Kind::Float},
    {"timeToWaitOpenAd", "_timeToWaitOpenAd", Kind::Float},
    {"timePlayToShowOpenAd", "_timePlayToShowOpenAd", Kind::Float},
    {"adShowFromLevel", "_adShowFromLevel", Kind::Int},
    {"adInterOnStart", "_adInterOnStart", Kind::Bool},
    {"adInterOnComplete", "_adInterOnComplete", Kind::Bool},
    {"adShowInterFTUE", "adShowInterFTUE", Kind::Int},
    {"adUseBackup", "adUseBackup", Kind::Bool},
    {"adUseBackupRewardInter", "adUseBackupRewardInter", Kind::Bool},
    {"adUseBackupBannerInter", "adUseBackupBannerInter", Kind::Bool},
    {"adUseOpenBackup", "adUseOpenBackup", Kind::Bool},
    {"adUseNative", "adUseNative", Kind::Bool},
    {"adUseNativeClickReLoad", "_adUseNativeClickReLoad", Kind::Bool},
    {"adUseNativeTimeReLoad", "_adUseNativeTimeReLoad", Kind::Float},
    {"adUseInPlay", "adUseInPlay", Kind::Bool},
    {"forceInterToReward", "forceInterToReward", Kind::Bool},
    {"rewardLevel", "_rewardLevel", Kind::Int},
    {"rewardByAd", "_rewardByAd", Kind::Int},
    {"rewardLevelScale", "_rewardLevelScale", Kind::Float},
    {"reviceCountDown", "_reviceCountDown", Kind::Int},
    {"reviceCountMax", "_reviceCountMax", Kind::Int},
    {"reviceNoThankCountDown", "_reviceNoThankCountDown", Kind::Int},
    {"reviceFree", "_reviceFree", Kind::Int},
    {"reviceType", "_reviceType", Kind::Enum},
};

// The remote keys, in the remote configuration's key order.
const std::vector<std::string> kRemoteKeys = {
    "bundleVersion", "forceVersion", "inAppUpdate", "FTUE_Play", "FTUE_Level", "FTUE_LevelVariant",
    "FTUE_Character", "FTUE_CharacterSelect", "timePlayToShowAd", "timePlayToShowAdReduce",
    "timePlayToShowOpenAd", "timeToWaitOpenAd", "adShowInterFTUE", "adShowFromLevel", "adInterOnStart",
    "adInterOnComplete", "adUseBackup", "adUseBackupRewardInter", "adUseBackupBannerInter", "adUseOpenBackup",
    "adUseNative", "adUseNativeClickReLoad", "adUseNativeTimeReLoad", "adUseNativeBannerSwitch",
    "adUseBannerTimeReLoad", "adUseBannerSwitch", "adUseInPlay", "forceInterToReward", "rewardLevel",
    "rewardLevelScale", "rewardByAd", "carPriceRepairScale", "questMission", "questMissionByTimeShowAds",
    "questTimeOut", "totalCarTraffic",
};

// A name missing from the table is recorded as a failure without ending the test, and the first
// entry is returned so that the caller gets a valid reference. The reference points into the
// constant table and stays usable after the call.
const ExpectedMember& Expected(std::string_view name) {
  for (const auto& m : kExpectedMembers) {
    if (m.name == name) return m;
  }
  ADD_FAILURE() << "no expected member " << name;
  return kExpectedMembers.front();
}

// A value of the member's kind that differs from every default and passes every guard.
GameConfigValue DistinctValue(GameConfigType type, int i) {
  switch (type) {
    // Alternates with the index, so it may equal a member's default. The accessor test therefore
    // negates the current value for booleans instead of calling this.
    case Kind::Bool: return i % 2 == 0;
    // Using the index gives each integer member its own number, so two swapped fields cannot
    // cancel each other out.
    case Kind::Int: return 1000 + i;
    // A quarter plus a small whole number is exact in binary, so the values can be compared with
    // == after conversion or a round trip through the save file.
    case Kind::Float: return 100.25f + static_cast<float>(i);
    // The non-ASCII letters also test that text keeps its encoding through the save file.
    case Kind::Text: return "Ünï " + std::to_string(i);
    case Kind::Enum: return 1;
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// Position matters as much as names: the table, the dump and the expected list must agree index by
// index.
TEST_F(GameConfigTest, TheMemberTableListsEveryMemberInStoredOrderUnderItsPropertyName) {
  const std::vector<std::string> stored = StoredNames(DumpOf(config));
  // Fatal checks, because the loop indexes all three sequences with one counter and a shorter one
  // would be read past its end.
  ASSERT_EQ(GameConfig::Members().size(), kExpectedMembers.size());
  ASSERT_EQ(stored.size(), kExpectedMembers.size());
  for (std::size_t i = 0; i < kExpectedMembers.size(); ++i) {
    const GameConfigMember& member = GameConfig::Members()[i];
    EXPECT_EQ(member.name, kExpectedMembers[i].name);
    EXPECT_EQ(member.storedName, kExpectedMembers[i].storedName);
    EXPECT_EQ(member.type, kExpectedMembers[i].type) << member.name;
    EXPECT_EQ(stored[i], kExpectedMembers[i].storedName);
    // Compares addresses: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(GameConfig::FindMember(member.name), &member);
  }
  // Lookup goes by property name alone, so a stored name finds nothing and gives null.
  EXPECT_EQ(GameConfig::FindMember("_questTimeOut"), nullptr);
}

// Guards against an accessor wired to its neighbour's field. Checking set and get against each
// other would miss that, since both could share the same wrong field; the dump shows which field
// really moved.
TEST_F(GameConfigTest, EachMembersAccessorsReachItsOwnStoredField) {
  int i = 0;
  for (const GameConfigMember& member : GameConfig::Members()) {
    // A new record for each member keeps earlier changes out of the comparison, so exactly one
    // line may differ.
    GameConfig fresh;
    const std::string before = DumpOf(fresh);
    const GameConfigValue value =
        member.type == Kind::Bool ? GameConfigValue{!std::get<bool>(member.get(fresh))} : DistinctValue(member.type, i);
    ++i;
    member.set(fresh, value);
    const auto changed = ChangedLines(before, DumpOf(fresh));
    // No changed line means the setter stored nothing new, and two mean it touched another field
    // as well. The check is fatal because changed[0] is read next.
    ASSERT_EQ(changed.size(), 1u) << member.name;
    EXPECT_EQ(StoredNames(changed[0]), std::vector<std::string>{std::string(member.storedName)});
    EXPECT_EQ(Stored::Get(fresh, member.storedName), value) << member.name;
    EXPECT_EQ(member.get(fresh), value) << member.name;
  }
}

TEST_F(GameConfigTest, TheRemoteMembersAreTheRemoteKeys) {
  std::set<std::string> remote;
  for (const GameConfigMember& member : GameConfig::RemoteMembers()) {
    EXPECT_TRUE(member.remote);
    remote.insert(std::string(member.name));
  }
  // Compared as sets, so the order of RemoteMembers is left open.
  EXPECT_EQ(remote, std::set<std::string>(kRemoteKeys.begin(), kRemoteKeys.end()));
  // The set would swallow a member listed twice; the count exposes it.
  EXPECT_EQ(GameConfig::RemoteMembers().size(), kRemoteKeys.size());
}

// --- Remote override -------------------------------------------------------------------------

// A distinct value that the key's bounds let through.
GameConfigValue DistinctRemoteValue(const std::string& key, GameConfigType type, int i) {
  // The usual float starts at 100.25, too long for this key: the refusal rows show 15.5 turned
  // down.
  if (key == "timeToWaitOpenAd") return 10.25f;
  // The usual 1000 + i would be refused, as 101 already is. This key comes last, at index 35, so
  // it gets 85.
  if (key == "totalCarTraffic") return 50 + i;
  return DistinctValue(type, i);
}

// All keys go into one record, each checked right after its own call. A key that leads to the
// wrong member fails at the raw read, which uses the stored name from the expected table.
TEST_F(GameConfigTest, EveryRemoteKeyStoresItsValueInItsMember) {
  int i = 0;
  for (const std::string& key : kRemoteKeys) {
    const ExpectedMember& expected = Expected(key);
    const GameConfigValue value = DistinctRemoteValue(key, expected.type, i++);
    EXPECT_TRUE(config.SetRemote(key, value)) << key;
    EXPECT_EQ(Stored::Get(config, expected.storedName), value) << key;
  }
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

struct RemoteRow {
  const char* label;
  const char* key;
  // May hold alternatives that no member stores, such as int64 and double, since the conversion is
  // what the rows test.
  GameConfigValue offered;
  // Must be written in the member's own type, because a variant holding 20 never equals one
  // holding 20.0f.
  GameConfigValue stored;  // what the member holds afterwards
  bool warns = false;      // a value beyond the 32-bit range
};
void PrintTo(const RemoteRow& row, std::ostream* os) { *os << row.label; }

class GameConfigRemoteValues : public GameConfigTest, public ::testing::WithParamInterface<RemoteRow> {};

// The result is read raw, since a getter could hide it: questTimeOut offered as 20 must be stored
// as 20.0, although its getter would turn that into 90.0. Saturation counts as success with one
// warning, not as a refusal.
TEST_P(GameConfigRemoteValues, AreConvertedToTheMembersType) {
  const RemoteRow& row = GetParam();
  EXPECT_TRUE(config.SetRemote(row.key, row.offered));
  EXPECT_EQ(Stored::Get(config, Expected(row.key).storedName), row.stored);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), row.warns ? 1u : 0u);
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

// Fractions are cut toward zero, so 12.9 gives 12 and "-3.7" gives -3, not -4. Integers outside 32
// bits are clamped: 5000000000 becomes 2147483647. Blanks around numbers and the case of boolean
// words do not matter. An offered rewardByAd of 0 is accepted by SetRemote yet leaves 500 in
// place, because the member's setter ignores it.
INSTANTIATE_TEST_SUITE_P(
    Values, GameConfigRemoteValues,
    ::testing::Values(
        RemoteRow{"FloatText", "timePlayToShowAd", std::string("2.5"), 2.5f},
        RemoteRow{"FloatTextWithBlanksAndExponent", "timePlayToShowAd", std::string(" -1e2 "), -100.0f},
        RemoteRow{"FloatFromDouble", "carPriceRepairScale", 0.25, 0.25f},
        RemoteRow{"FloatFromInteger", "questMission", std::int64_t{45}, 45.0f},
        RemoteRow{"OutOfRangeStoredAsReceived", "questTimeOut", 20, 20.0f},
        RemoteRow{"IntText", "totalCarTraffic", std::string(" 20 "), 20},
        RemoteRow{"IntFromDoubleCutTowardZero", "totalCarTraffic", 12.9, 12},
        RemoteRow{"IntFromDecimalText", "adUseBannerSwitch", std::string("-3.7"), -3},
        RemoteRow{"IntFrom64BitSaturates", "bundleVersion", std::int64_t{5'000'000'000}, kIntMax, true},
        RemoteRow{"IntTextBeyond64BitSaturates", "bundleVersion", std::string("99999999999999999999"), kIntMax, true},
        RemoteRow{"IntFromHugeDoubleSaturates", "adShowFromLevel", -1e20, kIntMin, true},
        RemoteRow{"IntFromInfinitySaturates", "adShowInterFTUE", std::numeric_limits<double>::infinity(), kIntMax, true},
        RemoteRow{"BoolText", "inAppUpdate", std::string("FALSE"), false},
        RemoteRow{"BoolDigit", "adUseNative", std::string("1"), true},
        RemoteRow{"Text", "FTUE_Level", std::string("city_2"), std::string("city_2")},
        RemoteRow{"EmptyText", "FTUE_Character", std::string(""), std::string("")},
        RemoteRow{"ThroughTheSetterRule", "rewardByAd", 0, 500},
        RemoteRow{"ThroughTheSetter", "rewardLevelScale", std::string("0.5"), 0.5f}),
    [](const ::testing::TestParamInfo<RemoteRow>& row) { return std::string(row.param.label); });

struct RefusedRow {
  const char* label;
  const char* key;
  GameConfigValue offered;
};
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.label; }

class GameConfigRemoteRefusals : public GameConfigTest, public ::testing::WithParamInterface<RefusedRow> {};

// The whole record is compared, so a refused value may not slip into another member either. The
// error must name the key, which is the only way to tell from the log what was turned down.
TEST_P(GameConfigRemoteRefusals, LogAnErrorAndKeepTheStoredValue) {
  const RefusedRow& row = GetParam();
  const std::string before = DumpOf(config);
  EXPECT_FALSE(config.SetRemote(row.key, row.offered));
  EXPECT_EQ(DumpOf(config), before);
  const auto errors = log->messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(row.key), std::string::npos) << errors[0];
}

// Several rows mark a border with the accepted ones. NaN for an integer is refused while infinity
// saturates; the number 1 is no boolean while the text "1" is; 1e39 is finite as a double but
// beyond the float range of about 3.4e38. healthBot exists but is not remote, and _questTimeOut is
// a stored name, not a key.
INSTANTIATE_TEST_SUITE_P(
    Values, GameConfigRemoteRefusals,
    ::testing::Values(RefusedRow{"UnknownKey", "noSuchKey", 1}, RefusedRow{"LocalMember", "healthBot", 5},
                      RefusedRow{"StoredNameIsNoKey", "_questTimeOut", 40.0f},
                      RefusedRow{"BoolForInt", "totalCarTraffic", true},
                      RefusedRow{"WordForInt", "totalCarTraffic", std::string("many")},
                      RefusedRow{"NaNForInt", "totalCarTraffic", std::nan("")},
                      RefusedRow{"BoolForFloat", "questTimeOut", false},
                      RefusedRow{"CommaDecimalForFloat", "timePlayToShowAd", std::string("2,5")},
                      RefusedRow{"NaNForFloat", "questTimeOut", kNaN},
                      RefusedRow{"NaNTextForFloat", "questMission", std::string("NaN")},
                      RefusedRow{"InfinityForFloat", "questMission", std::numeric_limits<double>::infinity()},
                      RefusedRow{"BeyondFloatRange", "carPriceRepairScale", 1e39},
                      RefusedRow{"BeyondFloatRangeText", "carPriceRepairScale", std::string("1e39")},
                      RefusedRow{"WordForBool", "inAppUpdate", std::string("maybe")},
                      RefusedRow{"NumberForBool", "inAppUpdate", 1},
                      RefusedRow{"NumberForText", "forceVersion", 12},
                      RefusedRow{"WaitBeyondItsBound", "timeToWaitOpenAd", 15.5f},
                      RefusedRow{"NegativeWait", "timeToWaitOpenAd", std::string("-1")},
                      RefusedRow{"TrafficBeyondItsBound", "totalCarTraffic", std::int64_t{101}}),
    [](const ::testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.label); });

// Comparing whole vectors fixes the wording, the number and the order of the messages. The third
// call saturates, so it must appear among the warnings and add no error.
TEST_F(GameConfigTest, RefusalsAndSaturationsSayWhatHappened) {
  config.SetRemote("questTimeOut", std::string("soon"));
  config.SetRemote("healthBot", 5);
  config.SetRemote("adShowInterFTUE", std::int64_t{-5'000'000'000});
  EXPECT_EQ(log->messages(engine::LogType::Error),
            (std::vector<std::string>{
                "[GameConfig] Remote questTimeOut refused: \"soon\" is not a finite float; the stored value is kept",
                "[GameConfig] Remote key \"healthBot\" is not a remote member; ignored"}));
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            (std::vector<std::string>{
                "[GameConfig] Remote adShowInterFTUE: -5000000000 is beyond the 32-bit range; -2147483648 is used"}));
}

// --- Save file -------------------------------------------------------------------------------

TEST_F(GameConfigTest, EveryMemberSurvivesTheSaveFile) {
  GameData data;
  int i = 0;
  // Goes through the setters, so the values must pass their rules too; the index makes fields of
  // the same numeric or text type distinguishable after loading.
  for (const GameConfigMember& member : GameConfig::Members()) member.set(data.gameConfig, DistinctValue(member.type, i++));
  FileData::Save("game", data);

  auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  // The dumps are compared before the getters run, because a getter may repair a field in the
  // record it reads and so hide a difference in what was loaded.
  EXPECT_EQ(DumpOf(loaded->gameConfig), DumpOf(data.gameConfig));
  for (const GameConfigMember& member : GameConfig::Members()) {
    EXPECT_EQ(member.get(loaded->gameConfig), member.get(data.gameConfig)) << member.name;
  }
}

TEST_F(GameConfigTest, AFallbackReadFromAnOldSaveIsSavedWithTheNextSave) {
  GameData old;
  // Planted below the limit of 30, as a save with a bad value would hold it.
  Stored::Put(old.gameConfig, "_questTimeOut", 20.0f);
  FileData::Save("game", old);

  auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  // Loading must not repair anything by itself. This has to precede the getter call on the next
  // line, which overwrites the field.
  EXPECT_EQ(Stored::Get(loaded->gameConfig, "_questTimeOut"), GameConfigValue{20.0f});
  EXPECT_EQ(loaded->gameConfig.questTimeOut(), 90.0f);
  // Saves under the same name after the read, so the file now carries the repaired value; the
  // second load proves it came from disk and not from the object in memory.
  FileData::Save("game", *loaded);

  auto again = FileData::Load<GameData>("game");
  ASSERT_TRUE(again);
  EXPECT_EQ(Stored::Get(again->gameConfig, "_questTimeOut"), GameConfigValue{90.0f});
}

}  // namespace
}  // namespace tarmac::test
