#include "data/SaveGraphBuilder.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/serialization/NrbfWriter.hpp"

std::int32_t SaveGraphBuilder::ListCapacity(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2)) {
    throw engine::NrbfError("list too long to store");
  }
  if (size == 0) return 0;
  return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(size)));
}

std::uint32_t SaveGraphBuilder::Flags(const std::vector<bool>& flags) {
  if (flags.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw engine::NrbfError("array too long to store");
  }
  std::string bytes(flags.size(), '\0');
  for (std::size_t i = 0; i < flags.size(); ++i) bytes[i] = flags[i] ? 1 : 0;
  engine::NrbfObject o;
  o.kind = engine::NrbfObjectKind::PrimitiveArray;
  o.length = static_cast<std::int32_t>(flags.size());
  o.elementType = engine::NrbfMemberType::Primitive(engine::NrbfPrimitive::Boolean);
  o.data = graph_.Keep(std::move(bytes));
  return graph_.AddObject(o);
}

std::uint32_t SaveGraphBuilder::Library(SaveLibrary library) {
  std::uint32_t& index = libraries_[static_cast<std::size_t>(library)];
  if (index == engine::kNrbfNone) index = graph_.AddLibrary(SaveLibraryText(library));
  return index;
}

std::uint32_t SaveGraphBuilder::String(std::string_view text) {
  const auto [it, added] = strings_.try_emplace(text, 0);
  if (added) {
    engine::NrbfObject o;
    o.kind = engine::NrbfObjectKind::String;
    o.data = text;
    it->second = graph_.AddObject(o);
  }
  return it->second;
}

std::uint32_t SaveGraphBuilder::FindClass(const void* key) const {
  for (const auto& [k, index] : classes_) {
    if (k == key) return index;
  }
  return engine::kNrbfNone;
}

std::uint32_t SaveGraphBuilder::AddClass(const void* key, std::string_view name, std::uint32_t library,
                                         std::span<const std::string_view> names,
                                         std::span<const engine::NrbfMemberType> types) {
  const std::uint32_t index = graph_.AddClass(name, library, names, types);
  classes_.emplace_back(key, index);
  return index;
}

std::uint32_t SaveGraphBuilder::AddObject(engine::NrbfObject object, std::uint32_t valueCount) {
  object.firstValue = static_cast<std::uint32_t>(graph_.values.size());
  object.valueCount = valueCount;
  graph_.values.resize(graph_.values.size() + valueCount);
  return graph_.AddObject(object);
}
