/*
 * Checks that save records turn into a serialized stream and back without loss, and that streams
 * of the wrong shape are refused or repaired as intended. A record is built into a graph, the
 * graph is written to bytes, and the bytes are parsed and bound to a record again. Some tests look
 * into the bytes between those steps to pin the record layout, which follows the .NET binary
 * format. Others edit the graph before it is written, so that the stream still parses and the
 * binding step alone has to deal with the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cars/CarDamageSaver.hpp"
#include "data/GameData.hpp"
#include "data/SaveGraphBuilder.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "tests/data/SaveProbes.hpp"
#include "tests/engine/serialization/NrbfTestGraphs.hpp"

namespace tarmac::test {
namespace {

using engine::NrbfGraph;
using engine::NrbfValue;

template <class T>
std::string Stream(const T& record) {
  return engine::NrbfWriter::Write(SaveGraphBuilder::Build(record));
}

// Keeps the two ways of failing apart. Bytes that do not parse fail the test at once with the
// parser's message, while a graph that does not bind gives nullopt and fills error, so a test that
// expects a refusal cannot pass on a broken stream.
template <class T>
std::optional<T> ReadStream(const std::string& bytes, std::string* error = nullptr) {
  std::string parseError;
  const auto graph = engine::NrbfReader::Read(bytes, &parseError);
  EXPECT_TRUE(graph) << parseError;
  if (!graph) return std::nullopt;
  return SaveGraphReader::Read<T>(*graph, error);
}

// The search resumes one byte after each hit, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

TEST(SaveGraph, EveryMemberOfEveryClassSurvivesARoundTrip) {
  const auto save = SaveFiller::Make<GameData>();
  const auto damage = SaveFiller::Make<CarDamageSaver>();
  const auto saveBack = ReadStream<GameData>(Stream(save));
  const auto damageBack = ReadStream<CarDamageSaver>(Stream(damage));
  ASSERT_TRUE(saveBack && damageBack);
  // Dumps are compared instead of records because they print floats as bit patterns: a NaN equals
  // itself there, and -0.0 differs from 0.0.
  EXPECT_EQ(SaveDump::Of(*saveBack), SaveDump::Of(save));
  EXPECT_EQ(SaveDump::Of(*damageBack), SaveDump::Of(damage));
}

// One list length with the array capacity expected for it. Capacities grow from 4 by doubling, as
// 5 elements get 8 slots and 17 get 32, and an empty list gets none.
struct ListCase {
  const char* name;
  std::size_t size;
  std::int32_t capacity;
  std::string tail;  // the record after the element references
};

class SaveLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(SaveLists, StoreAnArrayOfTheListsCapacityWithItsFreeSlotsAsOneNullRecord) {
  MiniMission mission;
  mission.rewards.assign(GetParam().size, MissionReward{MissionRewardType::HardCurrency, 3});
  const std::string bytes = Stream(mission);
  // BinaryArray: single dimension, rank 1, the capacity, elements of class MissionReward.
  const std::string header =
      StreamBytes().U8({0}).I32(1).I32(GetParam().capacity).U8({4}).Text("MissionReward").str();
  // The capacity is part of the searched header, so a wrong capacity shows up as a header that is
  // not found.
  const auto at = bytes.find(header);
  ASSERT_NE(at, std::string::npos);
  std::size_t pos = at + header.size() + 4;  // after the library id
  // Each stored element is a reference of five bytes: the record type 9 and a four-byte object id.
  // The loop leaves pos on the first byte after the elements in use.
  for (std::size_t i = 0; i < GetParam().size; ++i, pos += 5) ASSERT_EQ(bytes[pos], '\x09') << "element " << i;
  EXPECT_EQ(bytes.substr(pos, GetParam().tail.size()), GetParam().tail);
  const auto back = ReadStream<MiniMission>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rewards.size(), GetParam().size);
}

// The tail follows from capacity minus size. One element in 4 slots leaves 3 free, written as 0d
// 03, and 17 in 32 leave 15, written as 0d 0f. A single free slot takes the short form 0a without
// a count. With no free slot the next record follows directly: 05, a class record, for the full
// list, and 0b, the end of the stream, for the empty one.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveLists,
                         ::testing::Values(ListCase{"Empty", 0, 0, "\x0b"}, ListCase{"One", 1, 4, "\x0d\x03"},
                                           ListCase{"Five", 5, 8, "\x0d\x03"}, ListCase{"Seven", 7, 8, "\x0a"},
                                           ListCase{"Eight", 8, 8, "\x05"}, ListCase{"Seventeen", 17, 32, "\x0d\x0f"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SaveGraph, EqualTextsAreStoredOnceAndReferencedAfter) {
  ItemData item;
  item.name = "same";
  item.id = "same";
  const std::string bytes = Stream(item);
  EXPECT_EQ(Count(bytes, StreamBytes().Text("same").str()), 1u);
  const auto back = ReadStream<ItemData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, "same");
  EXPECT_EQ(back->name, "same");
}

TEST(SaveGraph, TheFirstEnumerationValueCarriesItsMetadataAndLaterOnesPointBack) {
  const std::string bytes = Stream(ItemData{});  // unlock, currencyType and isOwnerBy are CurrencyType values
  const std::string metadata = StreamBytes().Text("CurrencyType").I32(1).Text("value__").U8({0, 8}).str();
  ASSERT_EQ(Count(bytes, metadata), 1u);
  const auto at = bytes.find(metadata);
  ASSERT_GE(at, 5u);
  // The class name is preceded by a one-byte record type and a four-byte object id, hence the
  // offsets 5 and 4.
  EXPECT_EQ(bytes[at - 5], '\x05');  // a class record with member types
  const std::string id = bytes.substr(at - 4, 4);
  // Ids are little-endian, so the fourth byte holds the sign.
  EXPECT_LT(static_cast<signed char>(id[3]), 0);  // nested records take negative ids
  std::size_t pointers = 0;
  // The id bytes can also turn up by chance or in other records, so a hit counts only when the
  // byte five places before it is the record type 1. Three enumeration members minus the one that
  // carries the metadata leave two.
  for (auto p = bytes.find(id, at); p != std::string::npos; p = bytes.find(id, p + 1)) {
    if (p >= 5 && bytes[p - 5] == '\x01') ++pointers;  // ClassWithId: type, own id, metadata id
  }
  EXPECT_EQ(pointers, 2u);
}

// A flipped byte can turn a stored enumeration into a number none of its values has.
TEST(SaveGraph, ANumberThatIsNoEnumerationValueKeepsTheDefaultWithALogLine) {
  GameData stored;
  ItemData wheel;
  wheel.currencyType = static_cast<CurrencyType>(-1);
  wheel.price = 250;
  stored.wheelDatas = {wheel};
  MiniMission mission;
  mission.mode = static_cast<GameMode>(42);
  mission.target = 3.5f;
  mission.rewards = {MissionReward{static_cast<MissionRewardType>(7), 90}, MissionReward{MissionRewardType::LevelPoint, 5}};
  stored.miniMissionDatas = {mission};

  engine::LogCapture log;
  const auto read = ReadStream<GameData>(Stream(stored));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wheelDatas.at(0).currencyType, ItemData{}.currencyType);
  // The neighbours of a refused number must still load, here the price and further down the reward
  // of 90.
  EXPECT_EQ(read->wheelDatas.at(0).price, 250);
  const MiniMission& back = read->miniMissionDatas.at(0);
  EXPECT_EQ(back.mode, MiniMission{}.mode);
  EXPECT_EQ(back.target, 3.5f);
  EXPECT_EQ(back.rewards.at(0).type, MissionReward{}.type);
  EXPECT_EQ(back.rewards.at(0).reward, 90);
  EXPECT_EQ(back.rewards.at(1).type, MissionRewardType::LevelPoint);
  // The whole list is compared, so the valid LevelPoint must not log anything, and the lines must
  // come in the order the members are read.
  EXPECT_EQ(log.messages(engine::LogType::Warning),
            (std::vector<std::string>{"[LoadData] currencyType holds -1, which is no CurrencyType value; it keeps its default",
                                      "[LoadData] mode holds 42, which is no GameMode value; it keeps its default",
                                      "[LoadData] type holds 7, which is no MissionRewardType value; it keeps its default"}));
}

TEST(SaveGraph, MembersAreMatchedByNameInAnyOrder) {
  LevelData level;
  level._process = 0.25f;
  level._level = 7;
  level.levelMax = 30;
  level.processScale = 1.5f;
  NrbfGraph graph = SaveGraphBuilder::Build(level);
  // Store the members backwards, rename "levelMax" to a member this build does not know.
  auto& c = graph.classes[graph.objects[graph.root].classIndex];
  // Names, types and values lie in parallel arrays. All three are reversed over the same range, so
  // each value keeps its own name and type and only the order changes.
  auto& o = graph.objects[graph.root];
  std::reverse(graph.memberNames.begin() + c.firstMember, graph.memberNames.begin() + c.firstMember + c.memberCount);
  std::reverse(graph.memberTypes.begin() + c.firstMember, graph.memberTypes.begin() + c.firstMember + c.memberCount);
  std::reverse(graph.values.begin() + o.firstValue, graph.values.begin() + o.firstValue + o.valueCount);
  // MemberIndex counts from the class's first member and is asked after the reversal, so it gives
  // the new position.
  graph.memberNames[c.firstMember + graph.MemberIndex(c, "levelMax")] = "levelCap";
  const auto back = ReadStream<LevelData>(engine::NrbfWriter::Write(graph));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->_process, 0.25f);
  EXPECT_EQ(back->_level, 7);
  EXPECT_EQ(back->levelMax, 10);  // missing: the default
  EXPECT_EQ(back->processScale, 1.5f);
}

// The stream is a function, so it is made when the row's test runs. The reason needs to be only a
// part of the error text.
struct Mismatch {
  const char* name;
  std::function<std::string()> stream;
  const char* reason;
};

// A stream of `record` whose graph `edit` changed before writing.
template <class T>
std::function<std::string()> Edited(T record, std::function<void(NrbfGraph&)> edit) {
  // Both are captured by value because the call comes long after the parameters of Edited are
  // gone.
  return [record, edit] {
    NrbfGraph graph = SaveGraphBuilder::Build(record);
    edit(graph);
    return engine::NrbfWriter::Write(graph);
  };
}

// Position in the graph's values of a member of a class object: where the object's values begin
// plus the member's place in its class.
std::uint32_t ValueOf(const NrbfGraph& g, std::uint32_t object, std::string_view member) {
  const auto& o = g.objects[object];
  return o.firstValue + g.MemberIndex(g.classes[o.classIndex], member);
}

MiniMission WithRewards(std::size_t n) {
  MiniMission m;
  m.rewards.resize(n);
  return m;
}

class SaveMismatches : public ::testing::TestWithParam<Mismatch> {};

TEST_P(SaveMismatches, MakeTheReadFail) {
  std::string error;
  EXPECT_FALSE(ReadStream<MiniMission>(GetParam().stream(), &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveMismatches,
    ::testing::Values(
        Mismatch{"RootOfAnotherClass", [] { return Stream(CarDamageSaver{}); }, "class \"CarDamageSaver\" where \"MiniMission\""},
        Mismatch{"MemberOfAnotherType",
                 Edited(MiniMission{}, [](NrbfGraph& g) {
                   // Type and value are changed together. The stream then stays consistent in
                   // itself, and the mismatch appears when it is bound to MiniMission.
                   const auto& c = g.classes[g.objects[g.root].classIndex];
                   g.memberTypes[c.firstMember + g.MemberIndex(c, "totalCompleted")] =
                       engine::NrbfMemberType::Primitive(engine::NrbfPrimitive::Single);
                   g.values[ValueOf(g, g.root, "totalCompleted")] = NrbfValue::Single(1.0f);
                 }),
                 "totalCompleted: value of another type"},
        Mismatch{"LibraryOfAnotherVersion",
                 Edited(MiniMission{}, [](NrbfGraph& g) { g.libraries[0] = "Tarmac, Version=9.0.0.0, Culture=neutral, PublicKeyToken=null"; }),
                 "where \"MiniMission\" is stored"},
        Mismatch{"NullInAList",
                 Edited(WithRewards(2), [](NrbfGraph& g) {
                   // Follows object indexes from the root to the list and on to its item array.
                   // Slot 0 lies within the list's size of 2, so a null there is a missing element
                   // and not a free slot.
                   const std::uint32_t list = g.values[ValueOf(g, g.root, "rewards")].index;
                   const std::uint32_t items = g.values[ValueOf(g, list, "_items")].index;
                   g.values[g.objects[items].firstValue] = NrbfValue::Null();
                 }),
                 "null element in a list"},
        Mismatch{"ListLargerThanItsItems",
                 Edited(WithRewards(2), [](NrbfGraph& g) {
                   // The item array stays as it was built, so a size of 5 claims more elements
                   // than the slots made for two rewards.
                   const std::uint32_t list = g.values[ValueOf(g, g.root, "rewards")].index;
                   g.values[ValueOf(g, list, "_size")] = NrbfValue::Int32(5);
                 }),
                 "list larger than its items"},
        Mismatch{"TextWhereAnEnumerationIsStored",
                 Edited(MiniMission{}, [](NrbfGraph& g) {
                   g.values[ValueOf(g, g.root, "mode")] = g.values[ValueOf(g, g.root, "name")];
                 }),
                 "mode: not an object"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test
