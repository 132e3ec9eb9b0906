/*
 * Turns a bad stored value into an exception naming its member, and remembers how each stored
 * class lines up with a record type. The templates in the header check a class through Expect or
 * ExpectList when they first meet it, then AddPlan resolves its member positions for the rest of
 * the read. Fail throws Mismatch, which Read catches, so the first failure ends the whole read.
 */
#include "data/SaveGraphReader.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"

using engine::NrbfObject;
using engine::NrbfObjectKind;
using engine::NrbfPrimitive;
using engine::NrbfValue;
using engine::NrbfValueKind;

void SaveGraphReader::Fail(std::string_view member, std::string_view what) {
  throw Mismatch(fmt::format("{}: {}", member, what));
}

void SaveGraphReader::UnknownEnumValue(std::string_view member, std::string_view enumeration, std::int32_t value) {
  engine::Debug::LogWarning(
      fmt::format("[LoadData] {} holds {}, which is no {} value; it keeps its default", member, value, enumeration));
}

const SaveGraphReader::Plan& SaveGraphReader::AddPlan(std::uint32_t classIndex, const void* key,
                                                      std::span<const std::string_view> names) {
  auto& plan = plans_[classIndex];
  // Callers ask Known first, so a filled slot here means the class was already bound under another
  // key.
  if (plan) Fail(g_.classes[classIndex].name, "class stored for two record types");
  plan = std::make_unique<Plan>(Plan{key, {}});
  const engine::NrbfClass& c = g_.classes[classIndex];
  plan->slots.reserve(names.size());
  // Slots follow the order of `names`, not the stored order, because Binder takes them one by one
  // as SaveMembers visits the same members.
  for (std::string_view name : names) plan->slots.push_back(g_.MemberIndex(c, name));
  return *plan;
}

void SaveGraphReader::WrongObject(std::uint32_t index, NrbfObjectKind kind, std::string_view member) const {
  if (index >= g_.objects.size()) Fail(member, "missing object");
  // Indexed by the enumerator's number, so the texts have to keep the order of NrbfObjectKind.
  static constexpr std::string_view kinds[] = {"a class object", "an array", "a primitive array", "a string"};
  Fail(member, fmt::format("{} where {} is stored", kinds[static_cast<int>(g_.objects[index].kind)], kinds[static_cast<int>(kind)]));
}

void SaveGraphReader::Expect(std::uint32_t classIndex, const SaveClass& stored, std::string_view member) const {
  const engine::NrbfClass& c = g_.classes[classIndex];
  if (c.name != stored.name || g_.LibraryName(c) != SaveLibraryText(stored.library)) {
    Fail(member, fmt::format("class \"{}\" where \"{}\" is stored", c.name, stored.name));
  }
}

void SaveGraphReader::ExpectList(std::uint32_t classIndex, const SaveClass& element, std::string_view member) const {
  const engine::NrbfClass& c = g_.classes[classIndex];
  // A list class carries no library of its own; the element's library is part of the name compared
  // here.
  if (c.library != engine::kNrbfNone || c.name != SaveListClassName(element)) {
    Fail(member, fmt::format("class \"{}\" where a list of \"{}\" is stored", c.name, element.name));
  }
}

void SaveGraphReader::Flags(const NrbfValue& v, std::string_view member, std::vector<bool>& out) const {
  // Cleared before the null test, so a stored null empties the vector instead of leaving its
  // default.
  out.clear();
  if (v.kind == NrbfValueKind::Null) return;
  const NrbfObject& array = Object(Held(v, member), NrbfObjectKind::PrimitiveArray, member);
  if (array.elementType.primitive != NrbfPrimitive::Boolean) Fail(member, "array of another primitive type");
  out.reserve(array.data.size());
  for (char b : array.data) out.push_back(b != 0);
}
