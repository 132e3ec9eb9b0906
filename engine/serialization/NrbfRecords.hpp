#pragma once
// The vocabulary of MS-NRBF, the binary object-graph stream: record types, member binary types and
// primitive types, with the byte values the stream stores for them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitive : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,  // one UTF-8 encoded character
  Decimal = 5,  // stored as its text
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// Single is the only array shape the codec handles (one dimension, lower bound 0).
enum class NrbfArrayType : std::uint8_t { Single = 0 };

// Bytes of a fixed-size primitive in the stream; 0 for Char and Decimal (variable size) and for
// values that are no primitive type.
constexpr std::size_t NrbfPrimitiveSize(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte: return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16: return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single: return 4;
    case NrbfPrimitive::Double:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: return 8;
    case NrbfPrimitive::Char:
    case NrbfPrimitive::Decimal: return 0;
  }
  return 0;
}

constexpr bool NrbfIsPrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

}  // namespace engine
