/*
 * Tests the reader, the writer and the JSON view of a binary object-graph format against each
 * other and against streams spelled out byte by byte. Valid graphs make the round trip from graph
 * to bytes and back, and are compared through their JSON form and their bytes. Handmade streams
 * cover what the writer itself would not produce: forward references, unusual record choices, and
 * damaged input that has to be refused with a reason. The small builders between the tests wrap a
 * fragment in a valid header, root and end mark, so that a case spells out only the part it is
 * about.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/NrbfJson.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "tests/engine/serialization/NrbfTestGraphs.hpp"

namespace tarmac::test {
namespace {

using engine::NrbfGraph;
using engine::NrbfMemberType;
using engine::NrbfObject;
using engine::NrbfObjectKind;
using engine::NrbfPrimitive;
using engine::NrbfReader;
using engine::NrbfValue;
using engine::NrbfValueKind;
using engine::NrbfWriter;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. Should the read
// succeed, the test is marked as failed and the text that comes back is whatever the reader left
// in it.
std::string ReadError(const std::string& bytes, const engine::NrbfLimits& limits = {}) {
  std::string error;
  EXPECT_FALSE(NrbfReader::Read(bytes, &error, limits).has_value());
  return error;
}

TEST(NrbfCodec, RoundTripKeepsEveryRecordKindAndValue) {
  const NrbfGraph graph = VariedGraph();
  const std::string bytes = NrbfWriter::Write(graph);
  std::string error;
  const auto read = NrbfReader::Read(bytes, &error);
  ASSERT_TRUE(read) << error;
  // The graphs are compared as JSON, which shows their content whatever indices the reader gave to
  // objects and classes.
  EXPECT_EQ(engine::NrbfJson::ToJson(*read), engine::NrbfJson::ToJson(graph));
  // Writing what was read gives the same bytes: ids, order and record choice depend only on the graph.
  EXPECT_EQ(NrbfWriter::Write(*read), bytes);
}

TEST(NrbfCodec, JsonShowsValuesAsAPersonReadsThem) {
  const auto json = engine::NrbfJson::ToJson(VariedGraph());
  EXPECT_EQ(json["$class"], "Root");
  EXPECT_EQ(json["ch"], "🚗");
  EXPECT_EQ(json["dec"], "-12.50");
  EXPECT_EQ(json["f"].get<double>(), -0.1);
  EXPECT_EQ(json["i16"], -32767);
  EXPECT_EQ(json["first"]["value__"], 2);
  EXPECT_EQ(json["items"].size(), 8u);
  EXPECT_TRUE(json["items"][7].is_null());
  EXPECT_EQ(json["tags"].size(), 300u);
  EXPECT_EQ(json["flags"], nlohmann::ordered_json::parse("[true,false,true]"));
  EXPECT_EQ(json["loose"]["note"], "Ünïcødé 漢字 🚗");
}

// A root of library "A" with two texts (one string object), two values of an enumeration of
// library "B" and an array of 8 slots holding two objects of one class.
NrbfGraph LayoutGraph() {
  NrbfGraph g;
  const std::uint32_t a = g.AddLibrary("A");
  const std::uint32_t b = g.AddLibrary("B");
  // An enumeration value is stored as an object with this single member, which is why the JSON
  // view shows it as {"value__": n}.
  const std::string_view enumNames[] = {"value__"};
  const NrbfMemberType enumTypes[] = {NrbfMemberType::Primitive(NrbfPrimitive::Int32)};
  const std::uint32_t e = g.AddClass("E", b, enumNames, enumTypes);
  const std::string_view xNames[] = {"v"};
  // Reuses the one-entry type list of the enumeration, since X has a single Int32 member too.
  const std::uint32_t x = g.AddClass("X", a, xNames, enumTypes);
  const std::string_view rootNames[] = {"s", "t", "e", "f", "list"};
  const NrbfMemberType rootTypes[] = {NrbfMemberType::String(), NrbfMemberType::String(), NrbfMemberType::Class("E", b),
                                      NrbfMemberType::Class("E", b), NrbfMemberType::Class("X[]", a)};
  const std::uint32_t rootClass = g.AddClass("R", a, rootNames, rootTypes);
  const std::uint32_t hi = AddString(g, "hi");
  const std::uint32_t e1 = AddClassObject(g, e, {NrbfValue::Int32(7)});
  const std::uint32_t e2 = AddClassObject(g, e, {NrbfValue::Int32(8)});
  const std::uint32_t x1 = AddClassObject(g, x, {NrbfValue::Int32(10)});
  const std::uint32_t x2 = AddClassObject(g, x, {NrbfValue::Int32(20)});
  // Three values fill eight slots: two references and one run that stands for the six nulls after
  // them.
  const std::uint32_t list = AddArray(g, NrbfMemberType::Class("X", a), 8, {Ref(x1), Ref(x2), NrbfValue::Null(6)});
  // The two texts share one string index, so the writer has to emit the string once and refer to
  // it the second time. Nested values are written in place inside the root's record, while what
  // Ref points to gets a record of its own later.
  g.root = AddClassObject(g, rootClass,
                          {NrbfValue::Of(NrbfValueKind::String, hi), NrbfValue::Of(NrbfValueKind::String, hi),
                           NrbfValue::Of(NrbfValueKind::Nested, e1), NrbfValue::Of(NrbfValueKind::Nested, e2), Ref(list)});
  return g;
}

TEST(NrbfCodec, WriterLaysOutTheStreamAsTheReferenceWriterDoes) {
  StreamBytes expected;
  // Ids come from one counter shared by libraries and objects: root 1, A 2, B 3, "hi" 4, the two
  // enumeration values 5 and 6, the list 7, its two elements 8 and 9. Values nested in place carry
  // theirs negated, as -5 and -6. An object that is only referred to gets its id at the reference,
  // so 8 and 9 appear in the array before their own records do.
  expected.Header()
      .U8({12}).I32(2).Text("A")  // the root's library first, id 2
      .U8({12}).I32(3).Text("B")  // before the first record whose member types name it
      .U8({5}).I32(1).Text("R").I32(5).Text("s").Text("t").Text("e").Text("f").Text("list")
      .U8({1, 1, 4, 4, 4}).Text("E").I32(3).Text("E").I32(3).Text("X[]").I32(2).I32(2)
      .U8({6}).I32(4).Text("hi")  // a string where first met
      .U8({9}).I32(4)             // and a reference to it after
      .U8({5}).I32(-5).Text("E").I32(1).Text("value__").U8({0, 8}).I32(3).I32(7)  // first enum value in full
      .U8({1}).I32(-6).I32(-5).I32(8)  // the next points back to its metadata
      .U8({9}).I32(7)
      .U8({7}).I32(7).U8({0}).I32(1).I32(8).U8({4}).Text("X").I32(2)  // the array, single dimension
      .U8({9}).I32(8).U8({9}).I32(9).U8({13, 6})                     // six trailing nulls as one record
      .U8({5}).I32(8).Text("X").I32(1).Text("v").U8({0, 8}).I32(2).I32(10)
      .U8({1}).I32(9).I32(8).I32(20)
      .U8({11});
  EXPECT_EQ(NrbfWriter::Write(LayoutGraph()), expected.str());
}

// The tail is the exact record expected for a run of that many nulls.
struct NullRunCase {
  const char* name;
  std::uint32_t nulls;
  std::string tail;
};

class NrbfNullRuns : public ::testing::TestWithParam<NullRunCase> {};

TEST_P(NrbfNullRuns, ARunOfNullsIsOneRecordOfTheSmallestKind) {
  NrbfGraph g;
  NrbfObject array;
  array.kind = NrbfObjectKind::Array;
  array.length = static_cast<std::int32_t>(GetParam().nulls);
  array.elementType = NrbfMemberType::Object();
  // Counts the stored values, not the slots: a single run covers the whole length of the array.
  array.valueCount = 1;
  g.values.push_back(NrbfValue::Null(GetParam().nulls));
  g.root = g.AddObject(array);
  const std::string bytes = NrbfWriter::Write(g);
  // Skips the 17 bytes of the header, one byte and four 32-bit numbers, and the 9 bytes of the
  // array record, one byte and two 32-bit numbers. What remains is the run and the end mark.
  EXPECT_EQ(bytes.substr(17 + 9), GetParam().tail + "\x0b");
  const auto read = NrbfReader::Read(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->objects[read->root].length, static_cast<std::int32_t>(GetParam().nulls));
}

// The rows sit on the borders between the record kinds: one null needs no count, 255 is the
// largest count one byte holds, and 256 takes four bytes, lowest first: 00 01 00 00. The strings
// are built with a length because a plain literal would end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(Counts, NrbfNullRuns,
                         ::testing::Values(NullRunCase{"One", 1, "\x0a"}, NullRunCase{"Two", 2, std::string("\x0d\x02", 2)},
                                           NullRunCase{"Max256", 255, std::string("\x0d\xff", 2)},
                                           NullRunCase{"Long", 256, std::string("\x0e\x00\x01\x00\x00", 5)}),
                         [](const auto& row) { return std::string(row.param.name); });

// A stream whose root R (library "A", id 1) has one member "m" of binary type Object holding
// `value`, followed by `rest`.
std::string RootWith(const StreamBytes& value, const StreamBytes& rest = {}, std::int32_t rootId = 1) {
  StreamBytes s;
  // The root id goes into the header only, while the record keeps id 1. Passing 9 therefore names
  // a root that doesn't exist.
  s.Header(rootId).U8({12}).I32(2).Text("A").U8({5}).I32(1).Text("R").I32(1).Text("m").U8({2}).I32(2);
  return s.str() + value.str() + rest.str() + "\x0b";
}

StreamBytes Bytes() { return {}; }

// Arrays 3, 4, ... of which each holds the next one twice: 14 bytes a level that unfold into
// 2^(levels + 1) - 1 arrays.
StreamBytes Doubling(int levels) {
  StreamBytes s;
  // Array 3 + i refers to array 4 + i from both of its slots, so the number of visits doubles with
  // each level while the stream grows by a fixed amount.
  for (int i = 0; i < levels; ++i) s.U8({16}).I32(3 + i).I32(2).U8({9}).I32(4 + i).U8({9}).I32(4 + i);
  // The last array is empty and ends the doubling. With 10 levels the arrays are 3 to 13, and
  // unfolding them gives 1 + 2 + 4 + ... + 1024 = 2047.
  return s.U8({16}).I32(3 + levels).I32(0);
}

// Array 3 holding string 4 `times` times.
StreamBytes HeldOften(const std::string& text, int times) {
  // The string's record comes after the array, so all of its references point forward.
  StreamBytes s;
  s.U8({16}).I32(3).I32(times);
  for (int i = 0; i < times; ++i) s.U8({9}).I32(4);
  return s.U8({6}).I32(4).Text(text);
}

TEST(NrbfReader, AcceptsWhatOtherWritersMayProduce) {
  // A class without member types, a library record inside a value, and a run of nulls over members.
  StreamBytes s;
  // This class record lists member names and its library but no types, so the reader has to tell
  // each value's kind from the record it meets.
  s.Header().U8({12}).I32(2).Text("A").U8({3}).I32(1).Text("R").I32(3).Text("a").Text("b").Text("c").I32(2);
  // One run may span several members, here two of the three.
  s.U8({13, 2});                                                                          // a and b: null
  // The library record stands between two members and is not a value itself; it has to be taken in
  // before the class that names library 3.
  s.U8({12}).I32(3).Text("B").U8({5}).I32(-4).Text("E").I32(1).Text("value__").U8({0, 8}).I32(3).I32(5);  // c
  s.U8({11}).U8({1, 2, 3});  // bytes after the message end are never read
  std::string error;
  const auto graph = NrbfReader::Read(s.str(), &error);
  ASSERT_TRUE(graph) << error;
  const auto json = engine::NrbfJson::ToJson(*graph);
  EXPECT_TRUE(json["a"].is_null());
  EXPECT_TRUE(json["b"].is_null());
  EXPECT_EQ(json["c"]["value__"], 5);
  EXPECT_EQ(graph->LibraryName(graph->classes[graph->objects[graph->root].classIndex]), "A");
}

TEST(NrbfReader, ResolvesReferencesToRecordsThatComeLater) {
  // The root refers to id 3 before any record has defined it, so a reference can't be checked at
  // the moment it is read.
  const std::string bytes = RootWith(StreamBytes().U8({9}).I32(3), StreamBytes().U8({6}).I32(3).Text("later"));
  const auto graph = NrbfReader::Read(bytes);
  ASSERT_TRUE(graph);
  EXPECT_EQ(engine::NrbfJson::ToJson(*graph)["m"], "later");
}

TEST(NrbfReader, AcceptsObjectsHeldFromSeveralPlaces) {
  // The root holds array 3 whose two slots hold array 4; that one holds class object 5 (member "m":
  // string 6) twice; array 7 after the root is empty and held by 4 too.
  StreamBytes rest;
  rest.U8({16}).I32(3).I32(2).U8({9}).I32(4).U8({9}).I32(4);
  rest.U8({16}).I32(4).I32(3).U8({9}).I32(5).U8({9}).I32(5).U8({9}).I32(7);
  // Takes its layout from object 1, the root, which is why it shows up as class R with a member
  // "m".
  rest.U8({1}).I32(5).I32(1).U8({6}).I32(6).Text("shared");
  rest.U8({16}).I32(7).I32(0);
  const std::string bytes = RootWith(Bytes().U8({9}).I32(3), rest);
  std::string error;
  const auto graph = NrbfReader::Read(bytes, &error);
  ASSERT_TRUE(graph) << error;
  const auto json = engine::NrbfJson::ToJson(*graph);
  EXPECT_EQ(json["m"], nlohmann::ordered_json::parse(R"([[{"$class":"R","m":"shared"},{"$class":"R","m":"shared"},[]],
                                                          [{"$class":"R","m":"shared"},{"$class":"R","m":"shared"},[]]])"));
  // The writer keeps one record per shared object.
  EXPECT_EQ(NrbfWriter::Write(*graph).size(), bytes.size());
}

TEST(NrbfReader, TheUnfoldingBudgetGrowsWithTheStream) {
  // 10 levels unfold into 2047 objects, more than a stream of about 200 bytes may at one per byte;
  // a text of 400 bytes held 20 times weighs 20 * 51 in a stream of about 550.
  for (const std::string& bytes : {RootWith(Bytes().U8({9}).I32(3), Doubling(10)),
                                   RootWith(Bytes().U8({9}).I32(3), HeldOften(std::string(400, 'x'), 20))}) {
    EXPECT_NE(ReadError(bytes).find("unfolds beyond its budget"), std::string::npos);
    engine::NrbfLimits limits;
    // At 16 per byte both streams fit: the one with the arrays has about 250 bytes and so may
    // unfold into roughly 4000 objects, well above its 2047.
    limits.unfoldedPerByte = 16;
    EXPECT_TRUE(NrbfReader::Read(bytes, nullptr, limits));
  }
}

// The reason is a fragment that the reader's message has to contain, so that a stream refused by
// some other check doesn't pass for the right one.
struct BadStream {
  const char* name;
  std::string bytes;
  const char* reason;
};

// A chain of `depth` nested records of R's own class (member "m" of type Object).
StreamBytes Nesting(int depth) {
  StreamBytes s;
  // Each record borrows the layout of object 1 and stands in place as the value of the one before,
  // with ids running -2, -3, -4 and so on. The null at the end fills the innermost member.
  for (int i = 0; i < depth; ++i) s.U8({1}).I32(-2 - i).I32(1);
  return s.U8({10});
}

class NrbfBadStreams : public ::testing::TestWithParam<BadStream> {};

TEST_P(NrbfBadStreams, AreRejectedWithAReason) {
  EXPECT_NE(ReadError(GetParam().bytes).find(GetParam().reason), std::string::npos) << ReadError(GetParam().bytes);
}

// Most rows change one thing in an otherwise well-formed stream, so that the named check is the
// one that trips. In TextBeyondStream the length byte promises 127 bytes while one is left; in
// NullRunBeyondArray a run of 5 meets an array of 2 slots. CycleBehindASharedObject reaches array
// 4 twice from array 3, and 4 leads back to 3, so a cycle has to be told apart from mere sharing.
// The two budget rows hold no cycle and fail on their unfolded size alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfBadStreams,
    ::testing::Values(
        BadStream{"Empty", "", "stream ends early"},
        BadStream{"CutAfterHeader", Bytes().Header().str(), "stream ends early"},
        BadStream{"CutInClassRecord", Bytes().Header().U8({12}).I32(2).Text("A").U8({5}).I32(1).Text("R").str(), "ends early"},
        BadStream{"NoMessageEnd", RootWith(Bytes().U8({10})).substr(0, RootWith(Bytes().U8({10})).size() - 1), "ends early"},
        BadStream{"NotAStream", "hello world", "no stream header"},
        BadStream{"NewerVersion", Bytes().U8({0}).I32(1).I32(-1).I32(2).I32(0).U8({11}).str(), "version"},
        BadStream{"UnknownRecord", Bytes().Header().U8({0x20}).str(), "unexpected record"},
        BadStream{"NegativeMemberCount", Bytes().Header().U8({5}).I32(1).Text("R").I32(-1).str(), "negative count"},
        BadStream{"MemberCountBeyondStream", Bytes().Header().U8({5}).I32(1).Text("R").I32(1000000).Text("m").str(),
                  "count larger than the stream"},
        BadStream{"TextBeyondStream", Bytes().Header().U8({5}).I32(1).U8({0x7f}).str() + "R", "string longer"},
        BadStream{"OverlongTextLength", Bytes().Header().U8({5}).I32(1).U8({0xff, 0xff, 0xff, 0xff, 0x7f}).str(),
                  "string length out of range"},
        BadStream{"UnknownLibrary", Bytes().Header().U8({5}).I32(1).Text("R").I32(0).I32(9).U8({11}).str(), "unknown library"},
        BadStream{"UnknownMetadata", Bytes().Header().U8({1}).I32(1).I32(77).U8({11}).str(), "unknown metadata"},
        BadStream{"DanglingReference", RootWith(Bytes().U8({9}).I32(5)), "reference to missing object 5"},
        BadStream{"DuplicateId", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({6}).I32(3).Text("a").U8({6}).I32(3).Text("b")),
                  "object id 3 used twice"},
        BadStream{"ObjectIdZero", RootWith(Bytes().U8({6}).I32(0).Text("a")), "object id 0"},
        BadStream{"HoldsItself", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({16}).I32(3).I32(1).U8({9}).I32(3)),
                  "reference cycle through object 3"},
        BadStream{"RootHeld", RootWith(Bytes().U8({9}).I32(1)), "reference cycle through object 1"},
        BadStream{"Cycle",
                  RootWith(Bytes().U8({9}).I32(3), Bytes().U8({1}).I32(3).I32(1).U8({9}).I32(4).U8({1}).I32(4).I32(1).U8({9}).I32(3)),
                  "reference cycle through object 3"},
        BadStream{"CycleBehindASharedObject",
                  RootWith(Bytes().U8({9}).I32(3),
                           Bytes().U8({16}).I32(3).I32(2).U8({9}).I32(4).U8({9}).I32(4).U8({16}).I32(4).I32(1).U8({9}).I32(3)),
                  "reference cycle through object 3"},
        BadStream{"UnfoldsBeyondTheBudget", RootWith(Bytes().U8({9}).I32(3), Doubling(40)), "unfolds beyond its budget"},
        BadStream{"LongTextHeldOften", RootWith(Bytes().U8({9}).I32(3), HeldOften(std::string(4000, 'x'), 1000)),
                  "unfolds beyond its budget"},
        BadStream{"MissingRoot", RootWith(Bytes().U8({10}), {}, 9), "root object missing"},
        BadStream{"DeepNesting", RootWith(Nesting(100)), "nested too deeply"},
        BadStream{"ArrayInAValue", RootWith(Bytes().U8({16}).I32(3).I32(0)), "unexpected record in a value"},
        BadStream{"NegativeArrayLength", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({16}).I32(3).I32(-1)), "array length"},
        BadStream{"HugeArrayLength", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({16}).I32(3).I32(1 << 30)), "array length"},
        BadStream{"NullRunBeyondArray", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({16}).I32(3).I32(2).U8({13, 5})),
                  "run of nulls beyond the array"},
        BadStream{"EmptyNullRun", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({16}).I32(3).I32(2).U8({13, 0})), "empty run"},
        BadStream{"NullRunBeyondMembers", RootWith(Bytes().U8({13, 2})), "run of nulls beyond the members"},
        BadStream{"DecimalArray", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({15}).I32(3).I32(1).U8({5})), "variable-size"},
        BadStream{"PrimitiveArrayBeyondStream", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({15}).I32(3).I32(1000).U8({8})),
                  "array longer than the stream"},
        BadStream{"TwoDimensions", RootWith(Bytes().U8({9}).I32(3), Bytes().U8({7}).I32(3).U8({2}).I32(2).I32(1).I32(1)),
                  "more than one dimension"},
        BadStream{"BadCharacter", RootWith(Bytes().U8({8, 3, 0xff})), "bad UTF-8"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NrbfJson, RefusesAChainOfReferencesTooDeepToShow) {
  // The root holds an array that holds an array ... 600 deep: a valid tree, too deep to show.
  StreamBytes chain;
  // Each array is a record of its own, joined to the next by a reference, so the limit on records
  // nested in place doesn't apply. Each is held only once, so about 600 objects stay far below the
  // budget of a stream of over 8000 bytes. That leaves the JSON view as the first place where the
  // depth matters.
  for (int i = 0; i < 600; ++i) chain.U8({16}).I32(3 + i).I32(1).U8({9}).I32(4 + i);
  chain.U8({16}).I32(603).I32(0);
  const std::string bytes = RootWith(Bytes().U8({9}).I32(3), chain);
  const auto graph = NrbfReader::Read(bytes);
  ASSERT_TRUE(graph);
  // The JSON view reports the depth by throwing, while the reader returns an empty result and an
  // error text.
  EXPECT_THROW(engine::NrbfJson::ToJson(*graph), engine::NrbfError);
}

TEST(NrbfReader, RefusesAStreamAboveTheSizeLimit) {
  const std::string bytes = NrbfWriter::Write(VariedGraph());
  engine::NrbfLimits limits;
  // One byte less than the stream needs, the closest limit that still has to refuse it.
  limits.maxBytes = bytes.size() - 1;
  EXPECT_NE(ReadError(bytes, limits).find("stream larger than"), std::string::npos);
}

}  // namespace
}  // namespace tarmac::test
