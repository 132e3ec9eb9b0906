#include "data/SaveGraphReader.hpp"

#include <fmt/format.h>

using engine::NrbfObject;
using engine::NrbfObjectKind;
using engine::NrbfPrimitive;
using engine::NrbfValue;
using engine::NrbfValueKind;

void SaveGraphReader::Fail(std::string_view member, std::string_view what) {
  throw Mismatch(fmt::format("{}: {}", member, what));
}

const SaveGraphReader::Plan& SaveGraphReader::AddPlan(std::uint32_t classIndex, const void* key,
                                                      const std::vector<std::string_view>& names) {
  const engine::NrbfClass& c = g_.classes[classIndex];
  Plan& plan = plans_.emplace_back(Plan{classIndex, key, {}});
  plan.slots.reserve(names.size());
  for (std::string_view name : names) plan.slots.push_back(g_.MemberIndex(c, name));
  return plan;
}

const NrbfObject& SaveGraphReader::Object(std::uint32_t index, NrbfObjectKind kind, std::string_view member) const {
  if (index >= g_.objects.size()) Fail(member, "missing object");
  const NrbfObject& o = g_.objects[index];
  if (o.kind != kind) {
    static constexpr std::string_view kinds[] = {"a class object", "an array", "a primitive array", "a string"};
    Fail(member, fmt::format("{} where {} is stored", kinds[static_cast<int>(o.kind)], kinds[static_cast<int>(kind)]));
  }
  return o;
}

void SaveGraphReader::Expect(std::uint32_t classIndex, const SaveClass& stored, std::string_view member) const {
  const engine::NrbfClass& c = g_.classes[classIndex];
  if (c.name != stored.name || g_.LibraryName(c) != SaveLibraryText(stored.library)) {
    Fail(member, fmt::format("class \"{}\" where \"{}\" is stored", c.name, stored.name));
  }
}

void SaveGraphReader::ExpectList(std::uint32_t classIndex, const SaveClass& element, std::string_view member) const {
  const engine::NrbfClass& c = g_.classes[classIndex];
  if (c.library != engine::kNrbfNone || c.name != SaveListClassName(element)) {
    Fail(member, fmt::format("class \"{}\" where a list of \"{}\" is stored", c.name, element.name));
  }
}

std::uint32_t SaveGraphReader::Held(const NrbfValue& v, std::string_view member) const {
  if (v.kind != NrbfValueKind::Reference && v.kind != NrbfValueKind::Nested) Fail(member, "not an object");
  return v.index;
}

const NrbfValue& SaveGraphReader::Primitive(const NrbfValue& v, NrbfPrimitive type, std::string_view member) const {
  if (!v.Is(type)) Fail(member, "value of another type");
  return v;
}

void SaveGraphReader::Text(const NrbfValue& v, std::string_view member, std::string& out) const {
  if (v.kind == NrbfValueKind::Null) {
    out.clear();
  } else if (v.kind == NrbfValueKind::String) {
    out.assign(g_.objects[v.index].data);
  } else {
    Fail(member, "not a text");
  }
}

std::int32_t SaveGraphReader::EnumValue(const NrbfValue& v, const SaveClass& stored, std::string_view member) const {
  const NrbfObject& o = Object(Held(v, member), NrbfObjectKind::Class, member);
  Expect(o.classIndex, stored, member);
  return Primitive(Member(o, "value__", member), NrbfPrimitive::Int32, member).AsInt32();
}

const NrbfValue& SaveGraphReader::Member(const NrbfObject& o, std::string_view name, std::string_view member) const {
  const std::uint32_t index = g_.MemberIndex(g_.classes[o.classIndex], name);
  if (index == engine::kNrbfNone) Fail(member, fmt::format("no member \"{}\"", name));
  return g_.Values(o)[index];
}

void SaveGraphReader::Flags(const NrbfValue& v, std::string_view member, std::vector<bool>& out) const {
  out.clear();
  if (v.kind == NrbfValueKind::Null) return;
  const NrbfObject& array = Object(Held(v, member), NrbfObjectKind::PrimitiveArray, member);
  if (array.elementType.primitive != NrbfPrimitive::Boolean) Fail(member, "array of another primitive type");
  out.reserve(array.data.size());
  for (char b : array.data) out.push_back(b != 0);
}
