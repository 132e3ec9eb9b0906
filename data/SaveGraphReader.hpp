#pragma once
// Binds an object graph read from a save or damage file to records, by the record classes' member
// tables (SaveLayout.hpp). Members are matched by name, so any stored order is accepted; a member the
// file lacks keeps its default and a member the record does not know is skipped. Every object must be
// of the stored class (name and library) the record expects and every value of the kind its member
// stores; anything else makes the whole read fail. A null text reads as empty, a null list or array
// as empty, a null record as its defaults. An object held from several places (a shared text, a
// shared empty array, a record in two lists) binds into each holder as a copy of its own; the
// stream reader has bounded what such copies add up to and refused cycles. An enumeration number
// that is no value of it keeps the member's default, with a log line.
#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/SaveLayout.hpp"
#include "engine/serialization/NrbfGraph.hpp"

class SaveGraphReader {
 public:
  // The root as a T, or none with the reason in `error`.
  template <SaveRecord T>
  static std::optional<T> Read(const engine::NrbfGraph& graph, std::string* error = nullptr) {
    SaveGraphReader reader(graph);
    try {
      T out;
      reader.Bind(graph.root, out);
      return out;
    } catch (const Mismatch& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

 private:
  class Mismatch : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class Names;
  class Binder;
  // How one stored class binds to one record type, checked once per class.
  struct Plan {
    const void* key;                   // the record type
    std::vector<std::uint32_t> slots;  // per member of the record: its stored position, or none
  };

  explicit SaveGraphReader(const engine::NrbfGraph& graph) : g_(graph), plans_(graph.classes.size()) {}

  template <class T>
  void Bind(std::uint32_t object, T& out);
  template <class T>
  void List(const engine::NrbfValue& v, std::string_view member, std::vector<T>& out);
  template <class T>
  void Array(const engine::NrbfValue& v, std::string_view member, std::vector<T>& out);
  void Flags(const engine::NrbfValue& v, std::string_view member, std::vector<bool>& out) const;
  template <class T>
  const Plan& PlanFor(std::uint32_t classIndex, T& record);
  template <class T>
  const Plan& ListPlan(std::uint32_t classIndex, std::string_view member);
  // A number that is no value of the enumeration leaves `out` as it was, with a log line.
  template <class E>
  void EnumValue(const engine::NrbfValue& v, std::string_view member, E& out);
  static void UnknownEnumValue(std::string_view member, std::string_view enumeration, std::int32_t value);
  // The plan of a class already checked for `key`, or null.
  const Plan* Known(std::uint32_t classIndex, const void* key) const {
    const Plan* plan = plans_[classIndex].get();
    return plan && plan->key == key ? plan : nullptr;
  }
  const Plan& AddPlan(std::uint32_t classIndex, const void* key, std::span<const std::string_view> names);

  // Checks on the path of every value: inline, with their failures out of line.
  const engine::NrbfObject& Object(std::uint32_t index, engine::NrbfObjectKind kind, std::string_view member) const {
    if (index >= g_.objects.size() || g_.objects[index].kind != kind) WrongObject(index, kind, member);
    return g_.objects[index];
  }
  static std::uint32_t Held(const engine::NrbfValue& v, std::string_view member) {
    if (v.kind != engine::NrbfValueKind::Reference && v.kind != engine::NrbfValueKind::Nested) Fail(member, "not an object");
    return v.index;
  }
  static const engine::NrbfValue& Primitive(const engine::NrbfValue& v, engine::NrbfPrimitive type, std::string_view member) {
    if (!v.Is(type)) Fail(member, "value of another type");
    return v;
  }
  void Text(const engine::NrbfValue& v, std::string_view member, std::string& out) const {
    if (v.kind == engine::NrbfValueKind::String) {
      out.assign(g_.objects[v.index].data);
    } else if (v.kind == engine::NrbfValueKind::Null) {
      out.clear();
    } else {
      Fail(member, "not a text");
    }
  }
  [[noreturn]] void WrongObject(std::uint32_t index, engine::NrbfObjectKind kind, std::string_view member) const;
  void Expect(std::uint32_t classIndex, const SaveClass& stored, std::string_view member) const;
  void ExpectList(std::uint32_t classIndex, const SaveClass& element, std::string_view member) const;
  [[noreturn]] static void Fail(std::string_view member, std::string_view what);

  const engine::NrbfGraph& g_;
  std::vector<std::unique_ptr<Plan>> plans_;  // per stored class; never replaced while bindings hold them
};

// Collects the member names of a record class.
class SaveGraphReader::Names {
 public:
  template <class F>
  void operator()(std::string_view name, F&) {
    names.push_back(name);
  }
  template <class F>
  void List(std::string_view name, F&) {
    names.push_back(name);
  }
  template <class F>
  void Array(std::string_view name, F&) {
    names.push_back(name);
  }

  std::vector<std::string_view> names;
};

// Reads one object's stored values into a record's members.
class SaveGraphReader::Binder {
 public:
  Binder(SaveGraphReader& reader, const engine::NrbfObject& object, const Plan& plan)
      : r_(reader), values_(reader.g_.Values(object)), plan_(plan) {}

  void operator()(std::string_view name, bool& out) {
    if (const auto* v = Next()) out = r_.Primitive(*v, engine::NrbfPrimitive::Boolean, name).AsBoolean();
  }
  void operator()(std::string_view name, std::int32_t& out) {
    if (const auto* v = Next()) out = r_.Primitive(*v, engine::NrbfPrimitive::Int32, name).AsInt32();
  }
  void operator()(std::string_view name, std::int64_t& out) {
    if (const auto* v = Next()) out = r_.Primitive(*v, engine::NrbfPrimitive::Int64, name).AsInt64();
  }
  void operator()(std::string_view name, float& out) {
    if (const auto* v = Next()) out = r_.Primitive(*v, engine::NrbfPrimitive::Single, name).AsSingle();
  }
  void operator()(std::string_view name, std::string& out) {
    if (const auto* v = Next()) r_.Text(*v, name, out);
  }
  template <SaveEnumeration E>
  void operator()(std::string_view name, E& out) {
    if (const auto* v = Next()) r_.EnumValue(*v, name, out);
  }
  template <SaveRecord T>
  void operator()(std::string_view name, T& out) {
    const auto* v = Next();
    if (v && v->kind != engine::NrbfValueKind::Null) r_.Bind(r_.Held(*v, name), out);
  }
  template <SaveRecord T>
  void operator()(std::string_view name, std::optional<T>& out) {
    const auto* v = Next();
    if (!v) return;
    out.reset();
    if (v->kind == engine::NrbfValueKind::Null) return;
    r_.Bind(r_.Held(*v, name), out.emplace());
  }
  template <SaveRecord T>
  void List(std::string_view name, std::vector<T>& out) {
    if (const auto* v = Next()) r_.List(*v, name, out);
  }
  template <SaveRecord T>
  void Array(std::string_view name, std::vector<T>& out) {
    if (const auto* v = Next()) r_.Array(*v, name, out);
  }
  void Array(std::string_view name, std::vector<bool>& out) {
    if (const auto* v = Next()) r_.Flags(*v, name, out);
  }

 private:
  const engine::NrbfValue* Next() {
    const std::uint32_t slot = plan_.slots[at_++];
    return slot == engine::kNrbfNone ? nullptr : &values_[slot];
  }

  SaveGraphReader& r_;
  std::span<const engine::NrbfValue> values_;
  const Plan& plan_;
  std::size_t at_ = 0;
};

template <class T>
void SaveGraphReader::Bind(std::uint32_t object, T& out) {
  const engine::NrbfObject& o = Object(object, engine::NrbfObjectKind::Class, T::kSaveClass.name);
  Binder binder(*this, o, PlanFor(o.classIndex, out));
  T::SaveMembers(out, binder);
}

template <class T>
const SaveGraphReader::Plan& SaveGraphReader::PlanFor(std::uint32_t classIndex, T& record) {
  if (const Plan* plan = Known(classIndex, &kSaveTypeKey<T>)) return *plan;
  Expect(classIndex, T::kSaveClass, T::kSaveClass.name);
  Names names;
  T::SaveMembers(record, names);
  return AddPlan(classIndex, &kSaveTypeKey<T>, names.names);
}

template <class T>
const SaveGraphReader::Plan& SaveGraphReader::ListPlan(std::uint32_t classIndex, std::string_view member) {
  if (const Plan* plan = Known(classIndex, &kSaveTypeKey<std::vector<T>>)) return *plan;
  ExpectList(classIndex, T::kSaveClass, member);
  static constexpr std::string_view kMembers[] = {"_items", "_size"};
  const Plan& plan = AddPlan(classIndex, &kSaveTypeKey<std::vector<T>>, kMembers);
  if (plan.slots[0] == engine::kNrbfNone || plan.slots[1] == engine::kNrbfNone) Fail(member, "list without _items or _size");
  return plan;
}

template <class E>
void SaveGraphReader::EnumValue(const engine::NrbfValue& v, std::string_view member, E& out) {
  const engine::NrbfObject& o = Object(Held(v, member), engine::NrbfObjectKind::Class, member);
  const Plan* plan = Known(o.classIndex, &kSaveTypeKey<E>);
  if (!plan) {
    Expect(o.classIndex, SaveEnum<E>::kSaveClass, member);
    static constexpr std::string_view kMembers[] = {"value__"};
    plan = &AddPlan(o.classIndex, &kSaveTypeKey<E>, kMembers);
    if (plan->slots[0] == engine::kNrbfNone) Fail(member, "enumeration without value__");
  }
  const std::int32_t value = Primitive(g_.Values(o)[plan->slots[0]], engine::NrbfPrimitive::Int32, member).AsInt32();
  if (SaveEnum<E>::Holds(value)) {
    out = static_cast<E>(value);
  } else {
    UnknownEnumValue(member, SaveEnum<E>::kSaveClass.name, value);
  }
}

template <class T>
void SaveGraphReader::List(const engine::NrbfValue& v, std::string_view member, std::vector<T>& out) {
  out.clear();
  if (v.kind == engine::NrbfValueKind::Null) return;
  const engine::NrbfObject& list = Object(Held(v, member), engine::NrbfObjectKind::Class, member);
  const Plan& plan = ListPlan<T>(list.classIndex, member);
  const auto values = g_.Values(list);
  const engine::NrbfValue& items = values[plan.slots[0]];
  const std::int32_t size = Primitive(values[plan.slots[1]], engine::NrbfPrimitive::Int32, member).AsInt32();
  if (size < 0) Fail(member, "negative list size");
  if (items.kind == engine::NrbfValueKind::Null) {
    if (size != 0) Fail(member, "list without items");
    return;
  }
  const engine::NrbfObject& array = Object(Held(items, member), engine::NrbfObjectKind::Array, member);
  if (size > array.length) Fail(member, "list larger than its items");
  // Reserve no more than the elements actually stored: the size itself is only checked as we go.
  out.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), array.valueCount));
  for (const engine::NrbfValue& e : g_.Values(array)) {
    if (out.size() == static_cast<std::size_t>(size)) break;
    if (e.kind == engine::NrbfValueKind::Null) Fail(member, "null element in a list");
    Bind(Held(e, member), out.emplace_back());
  }
}

template <class T>
void SaveGraphReader::Array(const engine::NrbfValue& v, std::string_view member, std::vector<T>& out) {
  out.clear();
  if (v.kind == engine::NrbfValueKind::Null) return;
  const engine::NrbfObject& array = Object(Held(v, member), engine::NrbfObjectKind::Array, member);
  out.reserve(array.valueCount);
  for (const engine::NrbfValue& e : g_.Values(array)) {
    if (e.kind == engine::NrbfValueKind::Null) Fail(member, "null element in an array of values");
    Bind(Held(e, member), out.emplace_back());
  }
}
