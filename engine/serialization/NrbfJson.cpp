/*
 * Builds the JSON by recursive descent from the root: Object renders a record, Value renders what
 * a member or element holds, and Primitive turns stored bits into a number or text. The depth
 * grows by one with each step to a held object, which also stops the walk on a graph with a cycle.
 * An object with several holders is rendered again for each of them.
 */
#include "engine/serialization/NrbfJson.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/text/Utf8.hpp"

namespace engine {

namespace {

nlohmann::ordered_json Real(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (!single) return v;
  // The shortest text that reads back as the same float, so 0.1f shows as 0.1.
  char text[32];
  // The shortest form of a finite float needs about 15 characters, as in -1.17549435e-38, so the
  // terminator fits. Widening 0.1f directly would show 0.10000000149011612.
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(v)).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

class Converter {
 public:
  explicit Converter(const NrbfGraph& graph) : g_(graph) {}

  nlohmann::ordered_json Object(std::uint32_t index, int depth) const;

 private:
  nlohmann::ordered_json Value(const NrbfValue& v, int depth) const;
  nlohmann::ordered_json Primitive(const NrbfValue& v) const;

  const NrbfGraph& g_;
};

nlohmann::ordered_json Converter::Primitive(const NrbfValue& v) const {
  switch (v.primitive) {
    case NrbfPrimitive::Boolean: return v.AsBoolean();
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::UInt64: return v.bits;
    // Narrowing restores the sign: bits 0xFF become -1, not 255.
    case NrbfPrimitive::SByte: return static_cast<std::int8_t>(v.bits);
    case NrbfPrimitive::Int16: return static_cast<std::int16_t>(v.bits);
    case NrbfPrimitive::Int32: return v.AsInt32();
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::TimeSpan:
    // Times are shown as their raw 64-bit number, not as a date or duration.
    case NrbfPrimitive::DateTime: return v.AsInt64();
    case NrbfPrimitive::Single: return Real(v.AsSingle(), true);
    case NrbfPrimitive::Double: return Real(v.AsDouble(), false);
    case NrbfPrimitive::Char: {
      std::string text;
      text::AppendUtf8(text, static_cast<char32_t>(v.bits));
      return text;
    }
    case NrbfPrimitive::Decimal: return std::string(g_.objects[v.index].data);
  }
  return nullptr;
}

nlohmann::ordered_json Converter::Value(const NrbfValue& v, int depth) const {
  switch (v.kind) {
    case NrbfValueKind::Null: return nullptr;
    case NrbfValueKind::Primitive: return Primitive(v);
    case NrbfValueKind::String:
    case NrbfValueKind::Reference:
    // Strings count as a level too: one held by an object at level 512 is level 513 and throws.
    case NrbfValueKind::Nested: return Object(v.index, depth + 1);
  }
  return nullptr;
}

nlohmann::ordered_json Converter::Object(std::uint32_t index, int depth) const {
  if (depth > NrbfJson::kMaxDepth) throw NrbfError("graph nested too deeply to show");
  const NrbfObject& o = g_.objects[index];
  switch (o.kind) {
    case NrbfObjectKind::String: return std::string(o.data);
    case NrbfObjectKind::Class: {
      const NrbfClass& c = g_.classes[o.classIndex];
      nlohmann::ordered_json j = nlohmann::ordered_json::object();
      j["$class"] = std::string(c.name);
      const auto names = g_.MemberNames(c);
      const auto values = g_.Values(o);
      // Needs one value per member name, so nulls in a class must be stored singly. A repeated
      // name keeps its first place and takes the last value.
      for (std::size_t i = 0; i < names.size(); ++i) j[std::string(names[i])] = Value(values[i], depth);
      return j;
    }
    case NrbfObjectKind::Array: {
      nlohmann::ordered_json j = nlohmann::ordered_json::array();
      for (const NrbfValue& v : g_.Values(o)) {
        if (v.kind == NrbfValueKind::Null) {
          for (std::uint32_t i = 0; i < v.index; ++i) j.push_back(nullptr);
        } else {
          j.push_back(Value(v, depth));
        }
      }
      return j;
    }
    case NrbfObjectKind::PrimitiveArray: {
      nlohmann::ordered_json j = nlohmann::ordered_json::array();
      const std::size_t size = NrbfPrimitiveSize(o.elementType.primitive);
      // The size test keeps a variable-size type, whose step would be 0, from looping forever; an
      // incomplete last element is left out.
      for (std::size_t at = 0; size > 0 && at + size <= o.data.size(); at += size) {
        std::uint64_t bits = 0;
        // The lowest byte comes first: bytes 01 02 give 0x0201, which is 513.
        for (std::size_t b = 0; b < size; ++b) bits |= std::uint64_t{static_cast<std::uint8_t>(o.data[at + b])} << (8 * b);
        j.push_back(Primitive(NrbfValue::Bits(o.elementType.primitive, bits)));
      }
      return j;
    }
  }
  return nullptr;
}

}  // namespace

nlohmann::ordered_json NrbfJson::ToJson(const NrbfGraph& graph) {
  // An unset root is kNrbfNone, larger than the table, so an empty graph gives null.
  if (graph.root >= graph.objects.size()) return nullptr;
  return Converter(graph).Object(graph.root, 0);
}

}  // namespace engine
