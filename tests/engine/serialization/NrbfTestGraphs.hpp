#pragma once
// Small graphs and hand-made streams shared by the codec tests and the fuzz loop.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfGraph.hpp"

namespace tarmac::test {

// Appends stream pieces: bytes, little-endian 32-bit numbers and length-prefixed texts.
class StreamBytes {
 public:
  StreamBytes& U8(std::initializer_list<int> bytes) {
    for (int b : bytes) text_.push_back(static_cast<char>(b));
    return *this;
  }
  StreamBytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) text_.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      text_.push_back(static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n != 0);
    text_ += s;
    return *this;
  }
  StreamBytes& Header(std::int32_t rootId = 1) { return U8({0}).I32(rootId).I32(-1).I32(1).I32(0); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Adding objects to a graph by hand; each returns the object's index.
std::uint32_t AddClassObject(engine::NrbfGraph& g, std::uint32_t classIndex, std::vector<engine::NrbfValue> values);
std::uint32_t AddArray(engine::NrbfGraph& g, engine::NrbfMemberType elementType, std::int32_t length,
                       std::vector<engine::NrbfValue> values);
std::uint32_t AddString(engine::NrbfGraph& g, std::string_view text);
engine::NrbfValue Ref(std::uint32_t object);

// A graph with every kind of record the writer produces: libraries, classes with and without member
// types, an enumeration stored twice, a shared string, a string array, an object array holding
// primitives, a class array with a run of nulls, a primitive array and every primitive type.
engine::NrbfGraph VariedGraph();

}  // namespace tarmac::test
