/*
 * Converts floating-point values to and from their stored bits, looks members up by name, and
 * appends to the graph's flat tables, where an entry's index is the table's size before the
 * append.
 */
#include "engine/serialization/NrbfGraph.hpp"

#include <bit>

namespace engine {

NrbfValue NrbfValue::Single(float v) { return Bits(NrbfPrimitive::Single, std::bit_cast<std::uint32_t>(v)); }

// A float sits in the low 32 bits: 1.0f is stored as 0x3F800000.
float NrbfValue::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

double NrbfValue::AsDouble() const { return std::bit_cast<double>(bits); }

// A linear search; of duplicate names the first wins.
std::uint32_t NrbfGraph::MemberIndex(const NrbfClass& c, std::string_view name) const {
  const auto names = MemberNames(c);
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return kNrbfNone;
}

std::uint32_t NrbfGraph::AddLibrary(std::string_view name) {
  libraries.push_back(name);
  return static_cast<std::uint32_t>(libraries.size() - 1);
}

// `names` and `types` must be equally long, because one firstMember addresses both tables.
std::uint32_t NrbfGraph::AddClass(std::string_view name, std::uint32_t library, std::span<const std::string_view> names,
                                  std::span<const NrbfMemberType> types) {
  NrbfClass c{name, library, true, static_cast<std::uint32_t>(memberNames.size()),
              static_cast<std::uint32_t>(names.size())};
  memberNames.insert(memberNames.end(), names.begin(), names.end());
  memberTypes.insert(memberTypes.end(), types.begin(), types.end());
  classes.push_back(c);
  return static_cast<std::uint32_t>(classes.size() - 1);
}

std::uint32_t NrbfGraph::AddObject(const NrbfObject& object) {
  objects.push_back(object);
  return static_cast<std::uint32_t>(objects.size() - 1);
}

// Holding each string by pointer keeps its characters in place when kept_ grows; a short string
// moved by the vector would take its inline characters along.
std::string_view NrbfGraph::Keep(std::string text) {
  kept_.push_back(std::make_unique<std::string>(std::move(text)));
  return *kept_.back();
}

}  // namespace engine
