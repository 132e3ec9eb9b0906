/*
 * Builds object graphs by hand for the codec tests and fuzz loops. An object does not hold its
 * values: it names a run in the graph's shared pool, g.values, by first index and count, and
 * values point to other objects by index. Leaves are therefore added before whatever refers to
 * them, and the root comes last. Classes follow the same rule, since an object needs its class
 * index. Sharing is expressed by using one index in several values.
 */
#include "tests/engine/serialization/NrbfTestGraphs.hpp"

#include <vector>

namespace tarmac::test {

using engine::NrbfGraph;
using engine::NrbfMemberType;
using engine::NrbfObject;
using engine::NrbfObjectKind;
using engine::NrbfPrimitive;
using engine::NrbfValue;
using engine::NrbfValueKind;

// Places the values as one contiguous run at the end of the pool. With 7 values in the pool and 2
// passed in, the object gets firstValue 7 and valueCount 2. The class index is stored unchecked,
// which lets AddArray pass kNrbfNone.
std::uint32_t AddClassObject(NrbfGraph& g, std::uint32_t classIndex, std::vector<NrbfValue> values) {
  NrbfObject o;
  o.classIndex = classIndex;
  // Must be read before the insert below, while the pool's size is still the index of the first
  // new value.
  o.firstValue = static_cast<std::uint32_t>(g.values.size());
  o.valueCount = static_cast<std::uint32_t>(values.size());
  g.values.insert(g.values.end(), values.begin(), values.end());
  return g.AddObject(o);
}

// The length counts elements while the values count entries, and one Null(n) entry covers n
// elements, so the two may differ. The caller has to make them add up, as nothing here compares
// them.
std::uint32_t AddArray(NrbfGraph& g, NrbfMemberType elementType, std::int32_t length, std::vector<NrbfValue> values) {
  const std::uint32_t array = AddClassObject(g, engine::kNrbfNone, std::move(values));
  // The object already sits in the graph, so it is turned into an array through its index.
  g.objects[array].kind = NrbfObjectKind::Array;
  g.objects[array].elementType = elementType;
  g.objects[array].length = length;
  return array;
}

// A string has its text in the data field and no run in the value pool. To share a string, reuse
// the returned index instead of calling this again with the same text.
std::uint32_t AddString(NrbfGraph& g, std::string_view text) {
  NrbfObject o;
  o.kind = NrbfObjectKind::String;
  o.data = text;
  return g.AddObject(o);
}

// For objects that are referred to by record, such as arrays and items. Strings and the
// enumeration values below use the String and Nested kinds instead.
NrbfValue Ref(std::uint32_t object) { return NrbfValue::Of(NrbfValueKind::Reference, object); }

NrbfGraph VariedGraph() {
  NrbfGraph g;
  const std::uint32_t game = g.AddLibrary("Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  const std::uint32_t other = g.AddLibrary("Other");

  // An enumeration is a class with a single Int32 member; red and blue below store 2 and -7 in it.
  const std::string_view enumNames[] = {"value__"};
  const NrbfMemberType enumTypes[] = {NrbfMemberType::Primitive(NrbfPrimitive::Int32)};
  const std::uint32_t color = g.AddClass("Color", other, enumNames, enumTypes);

  const std::string_view itemNames[] = {"label", "weight"};
  const NrbfMemberType itemTypes[] = {NrbfMemberType::String(), NrbfMemberType::Primitive(NrbfPrimitive::Single)};
  const std::uint32_t item = g.AddClass("Item", game, itemNames, itemTypes);

  // A class stored without member types: every value is a record of its own.
  const std::string_view looseNames[] = {"count", "note", "flag"};
  // Value-initialized placeholders that keep one type per name for AddClass; clearing
  // hasMemberTypes below marks them as not stored.
  const NrbfMemberType looseTypes[3] = {};
  const std::uint32_t loose = g.AddClass("Loose", game, looseNames, looseTypes);
  g.classes[loose].hasMemberTypes = false;

  // Names, types and the values of the root object further down match by position, 25 of each. A
  // member added to one list has to go to the same place in the other two.
  const std::string_view rootNames[] = {"b", "u8", "ch", "dec", "d", "i16", "i32", "i64", "s8", "f", "span", "date",
                                        "u16", "u32", "u64", "name", "alias", "first", "second", "items", "tags",
                                        "things", "flags", "loose", "none"};
  const NrbfMemberType rootTypes[] = {
      NrbfMemberType::Primitive(NrbfPrimitive::Boolean), NrbfMemberType::Primitive(NrbfPrimitive::Byte),
      NrbfMemberType::Primitive(NrbfPrimitive::Char), NrbfMemberType::Primitive(NrbfPrimitive::Decimal),
      NrbfMemberType::Primitive(NrbfPrimitive::Double), NrbfMemberType::Primitive(NrbfPrimitive::Int16),
      NrbfMemberType::Primitive(NrbfPrimitive::Int32), NrbfMemberType::Primitive(NrbfPrimitive::Int64),
      NrbfMemberType::Primitive(NrbfPrimitive::SByte), NrbfMemberType::Primitive(NrbfPrimitive::Single),
      NrbfMemberType::Primitive(NrbfPrimitive::TimeSpan), NrbfMemberType::Primitive(NrbfPrimitive::DateTime),
      NrbfMemberType::Primitive(NrbfPrimitive::UInt16), NrbfMemberType::Primitive(NrbfPrimitive::UInt32),
      NrbfMemberType::Primitive(NrbfPrimitive::UInt64), NrbfMemberType::String(), NrbfMemberType::String(),
      NrbfMemberType::Class("Color", other), NrbfMemberType::Class("Color", other),
      NrbfMemberType::Class("Item[]", game), NrbfMemberType::Of(engine::NrbfBinaryType::StringArray),
      NrbfMemberType::Of(engine::NrbfBinaryType::ObjectArray), NrbfMemberType::PrimitiveArray(NrbfPrimitive::Boolean),
      NrbfMemberType::Class("Loose", game), NrbfMemberType::Object()};
  const std::uint32_t rootClass = g.AddClass("Root", game, rootNames, rootTypes);

  const std::uint32_t name = AddString(g, "Ünïcødé 漢字 🚗");
  const std::uint32_t decimal = AddString(g, "-12.50");
  const std::uint32_t red = AddClassObject(g, color, {NrbfValue::Int32(2)});
  const std::uint32_t blue = AddClassObject(g, color, {NrbfValue::Int32(-7)});
  std::vector<NrbfValue> items;
  // Odd items share the string `name`, even ones get an empty string added just for them, and the
  // weights run 0, 0.5, 1, 1.5, 2. The string and the item are finished before the next item
  // starts, so the runs in the pool do not mix.
  for (int i = 0; i < 5; ++i) {
    items.push_back(Ref(AddClassObject(g, item, {NrbfValue::Of(NrbfValueKind::String, i % 2 ? name : AddString(g, "")),
                                                 NrbfValue::Single(0.5f * static_cast<float>(i))})));
  }
  // One entry for three empty slots: 5 references and 3 nulls make the length of 8 passed below.
  items.push_back(NrbfValue::Null(3));
  const std::uint32_t itemArray = AddArray(g, NrbfMemberType::Class("Item", game), 8, items);
  // 1 + 298 + 1 = 300 elements from three entries. The run of 298 nulls is too long for a count
  // held in one byte.
  const std::uint32_t tags = AddArray(g, NrbfMemberType::String(), 300,
                                      {NrbfValue::Of(NrbfValueKind::String, name), NrbfValue::Null(298),
                                       NrbfValue::Of(NrbfValueKind::String, AddString(g, "last"))});
  // Mixes primitives, a null and a string in one array, with one entry per element.
  const std::uint32_t things = AddArray(g, NrbfMemberType::Object(), 4,
                                        {NrbfValue::Int64(-5), NrbfValue::Null(), NrbfValue::Boolean(true),
                                         NrbfValue::Of(NrbfValueKind::String, name)});
  NrbfObject flags;
  flags.kind = NrbfObjectKind::PrimitiveArray;
  flags.elementType = NrbfMemberType::Primitive(NrbfPrimitive::Boolean);
  flags.length = 3;
  // The explicit length keeps the zero in the middle; built from the bare literal, the view would
  // end after the first byte.
  flags.data = std::string_view("\1\0\1", 3);
  const std::uint32_t flagArray = g.AddObject(flags);
  const std::uint32_t looseObject =
      AddClassObject(g, loose, {NrbfValue::Int32(9), NrbfValue::Of(NrbfValueKind::String, name), NrbfValue::Null()});

  // Above 0xFFFF, so this character does not fit in a single 16-bit unit.
  NrbfValue ch = NrbfValue::Bits(NrbfPrimitive::Char, 0x1F697);
  NrbfValue dec = NrbfValue::Bits(NrbfPrimitive::Decimal, 0);
  // The decimal's number is the text "-12.50" in a string object, found through the index; its
  // bits stay 0.
  dec.index = decimal;
  // Several numbers sit where width or sign matters: 0x8001 is -32767 as a signed 16-bit number,
  // 0xFE is -2 as a signed byte, and -(1 << 40) needs more than 32 bits. `name` and `alias` hold
  // the same string index, so the string is shared.
  g.root = AddClassObject(
      g, rootClass,
      {NrbfValue::Boolean(true), NrbfValue::Bits(NrbfPrimitive::Byte, 200), ch, dec,
       NrbfValue::Bits(NrbfPrimitive::Double, 0x400921FB54442D18ull), NrbfValue::Bits(NrbfPrimitive::Int16, 0x8001),
       NrbfValue::Int32(-123456), NrbfValue::Int64(-(std::int64_t{1} << 40)), NrbfValue::Bits(NrbfPrimitive::SByte, 0xFE),
       NrbfValue::Single(-0.1f), NrbfValue::Bits(NrbfPrimitive::TimeSpan, 36'000'000'000ull),
       NrbfValue::Bits(NrbfPrimitive::DateTime, 638'000'000'000'000'000ull), NrbfValue::Bits(NrbfPrimitive::UInt16, 65535),
       NrbfValue::Bits(NrbfPrimitive::UInt32, 4'000'000'000ull), NrbfValue::Bits(NrbfPrimitive::UInt64, ~0ull),
       NrbfValue::Of(NrbfValueKind::String, name), NrbfValue::Of(NrbfValueKind::String, name),
       NrbfValue::Of(NrbfValueKind::Nested, red), NrbfValue::Of(NrbfValueKind::Nested, blue), Ref(itemArray), Ref(tags),
       Ref(things), Ref(flagArray), Ref(looseObject), NrbfValue::Null()});
  return g;
}

}  // namespace tarmac::test
