/*
 * Appends objects and their value slots to one graph and shares what repeats. Libraries, classes,
 * enumeration objects and strings are looked up first and added only on a miss. Callers work with
 * indexes, which stay valid while the graph's tables grow. The string table's length must be a
 * power of two, because slots are picked with a mask.
 */
#include "data/SaveGraphBuilder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/serialization/NrbfWriter.hpp"

std::int32_t SaveGraphBuilder::ListCapacity(std::size_t size) {
  // Up to this limit, 2^30 - 1, the next power of two is at most 2^30 and still fits the signed
  // 32-bit length.
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2)) {
    throw engine::NrbfError("list too long to store");
  }
  if (size == 0) return 0;
  // Rounds up to a power of two, at least 4: 3 elements give 4, 5 give 8 and 9 give 16.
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
  // The object refers to its bytes by view, so the graph must take over the string that would
  // otherwise end with this call.
  o.data = graph_.Keep(std::move(bytes));
  return graph_.AddObject(o);
}

std::uint32_t SaveGraphBuilder::Library(SaveLibrary library) {
  std::uint32_t& index = libraries_[static_cast<std::size_t>(library)];
  if (index == engine::kNrbfNone) index = graph_.AddLibrary(SaveLibraryText(library));
  return index;
}

namespace {

// A quick hash of a short text: its first and last eight bytes (overlapping when shorter), then
// every eight bytes between.
std::size_t TextHash(std::string_view text) {
  const auto load = [&text](std::size_t at, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, text.data() + at, n);
    return v;
  };
  const std::size_t n = text.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  if (n >= 8) {
    // Stops while one to eight bytes remain, and the last load then ends exactly at the end of the
    // text. For 20 bytes it reads at 0 and 8, then at 12, overlapping by four.
    for (std::size_t at = 0; at + 8 < n; at += 8) h = (h ^ load(at, 8)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ load(n - 8, 8)) * 0x94D049BB133111EBull;
  } else if (n > 0) {
    h = (h ^ load(0, n)) * 0x94D049BB133111EBull;
  }
  // Spread every bit over the low bits that pick the slot.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

template <class Key>
std::size_t RecentSlot(Key key) {
  // The multiplication carries the key's low bits up into the top five, which give a slot from 0
  // to 31.
  const auto bits = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(bits >> 59);  // 32 slots
}

}  // namespace

void SaveGraphBuilder::Reserve(std::size_t objects, std::size_t values, std::size_t strings) {
  graph_.objects.reserve(objects + strings);
  graph_.values.reserve(values);
  // Sized so that the counted strings never trigger growth: 10 strings ask for 22 slots and get
  // 32. Assigning empties the table, so this must come before the first string is added.
  strings_.assign(std::bit_ceil(2 * strings + 2), engine::kNrbfNone);
}

std::uint32_t SaveGraphBuilder::String(std::string_view text) {
  // Checked before the search, so a free slot always remains and the probing below is sure to end.
  if (2 * (stringCount_ + 1) > strings_.size()) {
    // Grow to keep the table at most half full, placing the known strings again.
    std::vector<std::uint32_t> old(std::max<std::size_t>(64, 2 * strings_.size()), engine::kNrbfNone);
    old.swap(strings_);
    for (std::uint32_t object : old) {
      if (object == engine::kNrbfNone) continue;
      std::size_t slot = TextHash(graph_.objects[object].data) & (strings_.size() - 1);
      while (strings_[slot] != engine::kNrbfNone) slot = (slot + 1) & (strings_.size() - 1);
      strings_[slot] = object;
    }
  }
  std::size_t slot = TextHash(text) & (strings_.size() - 1);
  for (; strings_[slot] != engine::kNrbfNone; slot = (slot + 1) & (strings_.size() - 1)) {
    // Different texts can meet in one slot, so only an equal text counts as a hit.
    if (graph_.objects[strings_[slot]].data == text) return strings_[slot];
  }
  engine::NrbfObject o;
  o.kind = engine::NrbfObjectKind::String;
  o.data = text;
  strings_[slot] = graph_.AddObject(o);
  ++stringCount_;
  return strings_[slot];
}

std::uint32_t SaveGraphBuilder::EnumObject(std::uint32_t classIndex, std::int32_t value) {
  // The class fills the upper half and the value the lower. Going through unsigned keeps a
  // negative value from spreading its sign bits over the class.
  const std::uint64_t key = (std::uint64_t{classIndex} << 32) | static_cast<std::uint32_t>(value);
  auto& recent = recentEnums_[RecentSlot(key)];
  // An unused slot has key 0, which is also the real key of class 0 with value 0, so the stored
  // index plus one tells them apart.
  if (recent.first == key && recent.second != 0) return recent.second - 1;
  std::uint32_t object = engine::kNrbfNone;
  for (const auto& [k, o] : enumValues_) {
    if (k == key) object = o;
  }
  if (object == engine::kNrbfNone) {
    engine::NrbfObject o;
    o.classIndex = classIndex;
    object = AddObject(o, 1);
    graph_.values[graph_.objects[object].firstValue] = engine::NrbfValue::Int32(value);
    enumValues_.emplace_back(key, object);
  }
  recent = {key, object + 1};  // 0 marks a free slot
  return object;
}

std::uint32_t SaveGraphBuilder::FindClass(const void* key) {
  auto& recent = recentClasses_[RecentSlot(reinterpret_cast<std::uintptr_t>(key))];
  // Unused slots hold a null key, which cannot equal the address of a type's key.
  if (recent.first == key) return recent.second;
  for (const auto& entry : classes_) {
    if (entry.first == key) {
      recent = entry;
      return entry.second;
    }
  }
  return engine::kNrbfNone;
}

std::uint32_t SaveGraphBuilder::AddClass(const void* key, std::string_view name, std::uint32_t library,
                                         std::span<const std::string_view> names,
                                         std::span<const engine::NrbfMemberType> types) {
  // Does not look for an existing entry: call it only after FindClass has missed, or the class is
  // stored twice.
  const std::uint32_t index = graph_.AddClass(name, library, names, types);
  classes_.emplace_back(key, index);
  return index;
}

std::uint32_t SaveGraphBuilder::AddObject(engine::NrbfObject object, std::uint32_t valueCount) {
  // The new slots start at the current end, so one object's members lie side by side. The resize
  // can move the table, so keep indexes across this call, not references.
  object.firstValue = static_cast<std::uint32_t>(graph_.values.size());
  object.valueCount = valueCount;
  graph_.values.resize(graph_.values.size() + valueCount);
  return graph_.AddObject(object);
}
