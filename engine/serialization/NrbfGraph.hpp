#pragma once
// One MS-NRBF object graph in memory, as the reader produces it and the writer consumes it: the
// libraries, the class metadata, the objects and their values in flat tables addressed by index.
//
// Texts (library, class and member names, strings) are views: a graph read from a stream views the
// stream's bytes, which must outlive it; a graph built in memory views texts of its builder or texts
// it keeps itself (`Keep`).
//
// Shape rules: in a graph the reader produced, an object may be held by several values, but what
// the root reaches holds no cycle and unfolds into a tree of bounded size (NrbfLimits). The writer stores a string or a nested
// object in place where first met (a nested object every time it is met) and an object held by
// reference as one record. A run of nulls in an array is one value.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfRecords.hpp"

namespace engine {

inline constexpr std::uint32_t kNrbfNone = 0xFFFFFFFFu;

// A graph that cannot be written or shown (a value that does not fit its member type, a wrong
// count, references nested beyond what a recursive walk allows).
class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A member's binary type with its additional type information.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive and PrimitiveArray
  std::uint32_t library = kNrbfNone;                // Class: index into NrbfGraph::libraries
  std::string_view className;                      // SystemClass and Class

  static NrbfMemberType Primitive(NrbfPrimitive type) { return {NrbfBinaryType::Primitive, type, kNrbfNone, {}}; }
  static NrbfMemberType String() { return Of(NrbfBinaryType::String); }
  static NrbfMemberType Object() { return Of(NrbfBinaryType::Object); }
  // A binary type without additional information (String, Object, ObjectArray, StringArray).
  static NrbfMemberType Of(NrbfBinaryType type) { return {type, NrbfPrimitive::Int32, kNrbfNone, {}}; }
  static NrbfMemberType Class(std::string_view name, std::uint32_t library) {
    return {NrbfBinaryType::Class, NrbfPrimitive::Int32, library, name};
  }
  static NrbfMemberType SystemClass(std::string_view name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitive::Int32, kNrbfNone, name};
  }
  static NrbfMemberType PrimitiveArray(NrbfPrimitive type) {
    return {NrbfBinaryType::PrimitiveArray, type, kNrbfNone, {}};
  }
};

// Class metadata: a name, a library (none for a system class) and its members in stored order.
struct NrbfClass {
  std::string_view name;
  std::uint32_t library = kNrbfNone;
  bool hasMemberTypes = true;
  std::uint32_t firstMember = 0;  // into NrbfGraph::memberNames and memberTypes
  std::uint32_t memberCount = 0;
};

enum class NrbfValueKind : std::uint8_t {
  Null,       // `index` nulls in a row (1 outside arrays)
  Primitive,  // `primitive` with its bytes in `bits`
  String,     // the string object `index`
  Reference,  // the object `index`, a record of its own
  Nested,     // the object `index`, written in place (value types such as enumerations)
};

// A trivial type, so tables of values grow by zero-filling; make values with the factories.
struct NrbfValue {
  NrbfValueKind kind;
  NrbfPrimitive primitive;
  std::uint32_t index;
  // The primitive's stream bytes as a little-endian number: floats as their bit pattern, Boolean
  // 0 or 1, Char its code point. A Decimal keeps its text as the string object `index`.
  std::uint64_t bits;

  static NrbfValue Null(std::uint32_t count = 1) { return {NrbfValueKind::Null, NrbfPrimitive::Int32, count, 0}; }
  static NrbfValue Of(NrbfValueKind kind, std::uint32_t object) { return {kind, NrbfPrimitive::Int32, object, 0}; }
  static NrbfValue Bits(NrbfPrimitive type, std::uint64_t bits) { return {NrbfValueKind::Primitive, type, 0, bits}; }
  static NrbfValue Boolean(bool v) { return Bits(NrbfPrimitive::Boolean, v ? 1 : 0); }
  static NrbfValue Int32(std::int32_t v) { return Bits(NrbfPrimitive::Int32, static_cast<std::uint32_t>(v)); }
  static NrbfValue Int64(std::int64_t v) { return Bits(NrbfPrimitive::Int64, static_cast<std::uint64_t>(v)); }
  static NrbfValue Single(float v);

  bool Is(NrbfPrimitive type) const { return kind == NrbfValueKind::Primitive && primitive == type; }
  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  float AsSingle() const;
  double AsDouble() const;
};

enum class NrbfObjectKind : std::uint8_t { Class, Array, PrimitiveArray, String };

struct NrbfObject {
  NrbfObjectKind kind = NrbfObjectKind::Class;
  std::int32_t id = 0;                    // the id in the stream it was read from
  std::uint32_t classIndex = kNrbfNone;   // Class
  std::uint32_t firstValue = 0;           // Class: member values; Array: elements
  std::uint32_t valueCount = 0;
  std::int32_t length = 0;                // arrays: number of elements
  NrbfMemberType elementType;             // arrays
  std::string_view data;                  // String: UTF-8 text; PrimitiveArray: the elements' bytes
};

class NrbfGraph {
 public:
  std::vector<std::string_view> libraries;
  std::vector<NrbfClass> classes;
  std::vector<std::string_view> memberNames;
  std::vector<NrbfMemberType> memberTypes;
  std::vector<NrbfObject> objects;
  std::vector<NrbfValue> values;
  std::uint32_t root = kNrbfNone;

  std::span<const NrbfValue> Values(const NrbfObject& object) const {
    return {values.data() + object.firstValue, object.valueCount};
  }
  std::span<const std::string_view> MemberNames(const NrbfClass& c) const {
    return {memberNames.data() + c.firstMember, c.memberCount};
  }
  std::span<const NrbfMemberType> MemberTypes(const NrbfClass& c) const {
    return {memberTypes.data() + c.firstMember, c.memberCount};
  }
  // Position of a member in its class's stored order, or kNrbfNone.
  std::uint32_t MemberIndex(const NrbfClass& c, std::string_view name) const;
  // The text of a library, or empty for a system class.
  std::string_view LibraryName(const NrbfClass& c) const {
    return c.library == kNrbfNone ? std::string_view{} : libraries[c.library];
  }

  // Building: each returns the index of what it added.
  std::uint32_t AddLibrary(std::string_view name);
  std::uint32_t AddClass(std::string_view name, std::uint32_t library, std::span<const std::string_view> names,
                         std::span<const NrbfMemberType> types);
  std::uint32_t AddObject(const NrbfObject& object);
  // Keeps `text` for as long as the graph lives and returns a view of it.
  std::string_view Keep(std::string text);

 private:
  std::vector<std::unique_ptr<std::string>> kept_;
};

}  // namespace engine
