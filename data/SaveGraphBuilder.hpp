#pragma once
// Builds the object graph of a save or damage record for the stream writer, by the record classes'
// member tables (SaveLayout.hpp): a class record per record object, a nested record per enumeration
// value and per value-type record, a List`1 object with its `_items` array per list (array length =
// the capacity the list would have after adding its elements one by one: 0, 4, 8, 16, ...), and one
// string object per distinct text (equal texts are stored once and referenced after).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/SaveLayout.hpp"
#include "engine/serialization/NrbfGraph.hpp"

class SaveGraphBuilder {
 public:
  // The graph views the records' texts: `root` must outlive it unchanged.
  template <SaveRecord T>
  static engine::NrbfGraph Build(const T& root);

  // The capacity a list reaches when its elements are added one by one.
  static std::int32_t ListCapacity(std::size_t size);

 private:
  class Counter;
  class Schema;
  class Values;

  void Reserve(std::size_t objects, std::size_t values, std::size_t strings);

  template <class T>
  std::uint32_t Record(const T& record);
  template <class E>
  std::uint32_t Enum(E value);
  template <class T>
  std::uint32_t List(const std::vector<T>& items);
  template <class T>
  std::uint32_t Elements(const std::vector<T>& items, std::int32_t length);
  std::uint32_t Flags(const std::vector<bool>& flags);
  template <class T>
  engine::NrbfValue Held(const T& record) {
    const std::uint32_t object = Record(record);
    return engine::NrbfValue::Of(T::kSaveClass.valueType ? engine::NrbfValueKind::Nested : engine::NrbfValueKind::Reference,
                                 object);
  }

  std::uint32_t Library(SaveLibrary library);
  std::uint32_t String(std::string_view text);
  std::uint32_t EnumObject(std::uint32_t classIndex, std::int32_t value);
  engine::NrbfMemberType ClassType(const SaveClass& c) { return engine::NrbfMemberType::Class(c.name, Library(c.library)); }
  std::uint32_t FindClass(const void* key);
  std::uint32_t AddClass(const void* key, std::string_view name, std::uint32_t library,
                         std::span<const std::string_view> names, std::span<const engine::NrbfMemberType> types);
  std::uint32_t AddObject(engine::NrbfObject object, std::uint32_t valueCount);
  template <class T>
  std::string_view ListName() {
    return graph_.Keep(SaveListClassName(T::kSaveClass));
  }
  template <class T>
  std::string_view ArrayName() {
    return graph_.Keep(SaveArrayClassName(T::kSaveClass));
  }

  engine::NrbfGraph graph_;
  std::uint32_t libraries_[2] = {engine::kNrbfNone, engine::kNrbfNone};
  // Classes by record type and enumeration objects by (class, value): a list, with the last hit
  // per slot of a small table in front of it.
  std::vector<std::pair<const void*, std::uint32_t>> classes_;
  std::pair<const void*, std::uint32_t> recentClasses_[32] = {};
  std::vector<std::pair<std::uint64_t, std::uint32_t>> enumValues_;
  std::pair<std::uint64_t, std::uint32_t> recentEnums_[32] = {};
  std::vector<std::uint32_t> strings_;  // open addressing: string objects by text, kNrbfNone = free
  std::size_t stringCount_ = 0;
};

// Counts what a graph will hold (strings at most), so the tables are allocated once.
class SaveGraphBuilder::Counter {
 public:
  template <class T>
  void Record(const T& record) {
    ++objects;
    T::SaveMembers(record, *this);
  }

  template <class F>
  void operator()(std::string_view, const F& field) {
    ++values;
    if constexpr (std::is_same_v<F, std::string>) {
      ++strings;
    } else if constexpr (SaveRecord<F>) {
      Record(field);
    }
  }
  template <SaveRecord T>
  void operator()(std::string_view, const std::optional<T>& field) {
    ++values;
    if (field) Record(*field);
  }
  template <class T>
  void List(std::string_view name, const std::vector<T>& items) {
    objects += 1;
    values += 3 + 1;  // the list's members and a run of free slots
    Array(name, items);
  }
  template <class T>
  void Array(std::string_view, const std::vector<T>& items) {
    ++values;
    ++objects;
    if constexpr (!std::is_same_v<T, bool>) {
      values += items.size();
      for (const T& item : items) Record(item);
    }
  }

  std::size_t objects = 0;
  std::size_t values = 0;
  std::size_t strings = 0;
};

// Collects the member names and types of a record class.
class SaveGraphBuilder::Schema {
 public:
  explicit Schema(SaveGraphBuilder& builder) : b_(builder) {}

  void operator()(std::string_view name, const bool&) { Add(name, Primitive(engine::NrbfPrimitive::Boolean)); }
  void operator()(std::string_view name, const std::int32_t&) { Add(name, Primitive(engine::NrbfPrimitive::Int32)); }
  void operator()(std::string_view name, const std::int64_t&) { Add(name, Primitive(engine::NrbfPrimitive::Int64)); }
  void operator()(std::string_view name, const float&) { Add(name, Primitive(engine::NrbfPrimitive::Single)); }
  void operator()(std::string_view name, const std::string&) { Add(name, engine::NrbfMemberType::String()); }
  template <SaveEnumeration E>
  void operator()(std::string_view name, const E&) {
    Add(name, b_.ClassType(SaveEnum<E>::kSaveClass));
  }
  template <SaveRecord T>
  void operator()(std::string_view name, const T&) {
    Add(name, b_.ClassType(T::kSaveClass));
  }
  template <SaveRecord T>
  void operator()(std::string_view name, const std::optional<T>&) {
    Add(name, b_.ClassType(T::kSaveClass));
  }
  template <SaveRecord T>
  void List(std::string_view name, const std::vector<T>&) {
    Add(name, engine::NrbfMemberType::SystemClass(b_.ListName<T>()));
  }
  template <SaveRecord T>
  void Array(std::string_view name, const std::vector<T>&) {
    Add(name, engine::NrbfMemberType::Class(b_.ArrayName<T>(), b_.Library(T::kSaveClass.library)));
  }
  void Array(std::string_view name, const std::vector<bool>&) {
    Add(name, engine::NrbfMemberType::PrimitiveArray(engine::NrbfPrimitive::Boolean));
  }

  std::vector<std::string_view> names;
  std::vector<engine::NrbfMemberType> types;

 private:
  static engine::NrbfMemberType Primitive(engine::NrbfPrimitive p) { return engine::NrbfMemberType::Primitive(p); }
  void Add(std::string_view name, const engine::NrbfMemberType& type) {
    names.push_back(name);
    types.push_back(type);
  }

  SaveGraphBuilder& b_;
};

// Writes the member values of one object into its slots, adding what they hold to the graph.
class SaveGraphBuilder::Values {
 public:
  Values(SaveGraphBuilder& builder, std::uint32_t firstValue) : b_(builder), at_(firstValue) {}

  void operator()(std::string_view, const bool& v) { Put(engine::NrbfValue::Boolean(v)); }
  void operator()(std::string_view, const std::int32_t& v) { Put(engine::NrbfValue::Int32(v)); }
  void operator()(std::string_view, const std::int64_t& v) { Put(engine::NrbfValue::Int64(v)); }
  void operator()(std::string_view, const float& v) { Put(engine::NrbfValue::Single(v)); }
  void operator()(std::string_view, const std::string& v) { Put(Of(engine::NrbfValueKind::String, b_.String(v))); }
  template <SaveEnumeration E>
  void operator()(std::string_view, const E& v) {
    Put(Of(engine::NrbfValueKind::Nested, b_.Enum(v)));
  }
  template <SaveRecord T>
  void operator()(std::string_view, const T& v) {
    Put(b_.Held(v));
  }
  template <SaveRecord T>
  void operator()(std::string_view, const std::optional<T>& v) {
    Put(v ? b_.Held(*v) : engine::NrbfValue::Null());
  }
  template <SaveRecord T>
  void List(std::string_view, const std::vector<T>& v) {
    Put(Of(engine::NrbfValueKind::Reference, b_.List(v)));
  }
  template <SaveRecord T>
  void Array(std::string_view, const std::vector<T>& v) {
    Put(Of(engine::NrbfValueKind::Reference, b_.Elements(v, static_cast<std::int32_t>(v.size()))));
  }
  void Array(std::string_view, const std::vector<bool>& v) { Put(Of(engine::NrbfValueKind::Reference, b_.Flags(v))); }

 private:
  static engine::NrbfValue Of(engine::NrbfValueKind kind, std::uint32_t object) { return engine::NrbfValue::Of(kind, object); }
  // The value is complete before its slot is looked up: making it may grow the value table.
  void Put(const engine::NrbfValue& v) { b_.graph_.values[at_++] = v; }

  SaveGraphBuilder& b_;
  std::uint32_t at_;
};

template <SaveRecord T>
engine::NrbfGraph SaveGraphBuilder::Build(const T& root) {
  SaveGraphBuilder builder;
  Counter counter;
  counter.Record(root);
  builder.Reserve(counter.objects, counter.values, counter.strings);
  builder.graph_.root = builder.Record(root);
  return std::move(builder.graph_);
}

template <class T>
std::uint32_t SaveGraphBuilder::Record(const T& record) {
  std::uint32_t c = FindClass(&kSaveTypeKey<T>);
  if (c == engine::kNrbfNone) {
    Schema schema(*this);
    T::SaveMembers(record, schema);
    c = AddClass(&kSaveTypeKey<T>, T::kSaveClass.name, Library(T::kSaveClass.library), schema.names, schema.types);
  }
  engine::NrbfObject o;
  o.classIndex = c;
  const std::uint32_t object = AddObject(o, graph_.classes[c].memberCount);
  Values values(*this, graph_.objects[object].firstValue);
  T::SaveMembers(record, values);
  return object;
}

template <class E>
std::uint32_t SaveGraphBuilder::Enum(E value) {
  std::uint32_t c = FindClass(&kSaveTypeKey<E>);
  if (c == engine::kNrbfNone) {
    const std::string_view name = "value__";
    const auto type = engine::NrbfMemberType::Primitive(engine::NrbfPrimitive::Int32);
    c = AddClass(&kSaveTypeKey<E>, SaveEnum<E>::kSaveClass.name, Library(SaveEnum<E>::kSaveClass.library), {&name, 1},
                 {&type, 1});
  }
  return EnumObject(c, static_cast<std::int32_t>(value));
}

template <class T>
std::uint32_t SaveGraphBuilder::List(const std::vector<T>& items) {
  std::uint32_t c = FindClass(&kSaveTypeKey<std::vector<T>>);
  if (c == engine::kNrbfNone) {
    const std::string_view names[] = {"_items", "_size", "_version"};
    const engine::NrbfMemberType types[] = {
        engine::NrbfMemberType::Class(ArrayName<T>(), Library(T::kSaveClass.library)),
        engine::NrbfMemberType::Primitive(engine::NrbfPrimitive::Int32),
        engine::NrbfMemberType::Primitive(engine::NrbfPrimitive::Int32)};
    c = AddClass(&kSaveTypeKey<std::vector<T>>, ListName<T>(), engine::kNrbfNone, names, types);
  }
  engine::NrbfObject o;
  o.classIndex = c;
  const std::uint32_t object = AddObject(o, 3);
  const std::uint32_t first = graph_.objects[object].firstValue;
  const std::int32_t capacity = ListCapacity(items.size());
  const std::uint32_t array = Elements(items, capacity);
  const auto size = static_cast<std::int32_t>(items.size());
  graph_.values[first] = engine::NrbfValue::Of(engine::NrbfValueKind::Reference, array);
  graph_.values[first + 1] = engine::NrbfValue::Int32(size);
  graph_.values[first + 2] = engine::NrbfValue::Int32(size);  // as if built by one Add per element
  return object;
}

template <class T>
std::uint32_t SaveGraphBuilder::Elements(const std::vector<T>& items, std::int32_t length) {
  const auto size = static_cast<std::uint32_t>(items.size());
  const auto nulls = static_cast<std::uint32_t>(length) - size;
  engine::NrbfObject o;
  o.kind = engine::NrbfObjectKind::Array;
  o.length = length;
  o.elementType = ClassType(T::kSaveClass);
  const std::uint32_t object = AddObject(o, size + (nulls > 0 ? 1 : 0));
  const std::uint32_t first = graph_.objects[object].firstValue;
  for (std::uint32_t i = 0; i < size; ++i) {
    const engine::NrbfValue v = Held(items[i]);
    graph_.values[first + i] = v;
  }
  if (nulls > 0) graph_.values[first + size] = engine::NrbfValue::Null(nulls);
  return object;
}
