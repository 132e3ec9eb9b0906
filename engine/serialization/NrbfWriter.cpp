/*
 * Walks an object graph breadth-first from its root and encodes it as one binary stream. Class
 * records and arrays held by reference wait in a queue and are written once each, while strings go
 * in place at first use and nested class records at every use. A single counter numbers objects,
 * libraries and nested records alike. Bytes gather in a private buffer that reaches the caller's
 * string only after the end record, so an NrbfError thrown midway leaves that string as it was.
 * Objects the root does not reach are not written.
 */
#include "engine/serialization/NrbfWriter.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/text/Utf8.hpp"

namespace engine {

namespace {

using RT = NrbfRecordType;

// Good for one Run, since ids, queue and buffer are never reset. In the id tables 0 means "not
// written or numbered yet", which works because ids start at 1.
class Emitter {
 public:
  Emitter(const NrbfGraph& graph, std::string& out)
      : g_(graph), out_(out), ids_(graph.objects.size(), 0), classIds_(graph.classes.size(), 0),
        libraryIds_(graph.libraries.size(), 0) {}

  void Run();

 private:
  // Room for `n` more bytes; the output grows in large steps and is cut to size at the end.
  char* Room(std::size_t n) {
    // The pointer returned holds only until the next call, as growing moves the buffer.
    if (at_ + n > size_) [[unlikely]] Grow(n);
    char* p = buffer_.get() + at_;
    at_ += n;
    return p;
  }
  // At least doubles, so repeated small appends stay cheap; the other operand serves the first
  // call, when size_ is 0, and single requests larger than the doubled buffer.
  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t size = std::max(2 * size_, at_ + n + 4096);
    auto bigger = std::make_unique_for_overwrite<char[]>(size);
    if (at_ > 0) std::memcpy(bigger.get(), buffer_.get(), at_);
    buffer_ = std::move(bigger);
    size_ = size;
  }
  void U8(std::uint8_t v) { *Room(1) = static_cast<char>(v); }
  void U8(RT v) { U8(static_cast<std::uint8_t>(v)); }
  // Writes the low `size` bytes of v, lowest first: 300 with size 2 becomes 2C 01. Sizes are 1, 2,
  // 4 or 8; the constant-size copies avoid a general memcpy for each value.
  void Bits(std::uint64_t v, std::size_t size) {
    char* p = Room(size);
    if constexpr (std::endian::native == std::endian::little) {
      switch (size) {
        case 1: *p = static_cast<char>(v); break;
        case 2: std::memcpy(p, &v, 2); break;
        case 4: std::memcpy(p, &v, 4); break;
        default: std::memcpy(p, &v, 8); break;
      }
    } else {
      for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<char>(v >> (8 * i));
    }
  }
  void I32(std::int32_t v) { Bits(static_cast<std::uint32_t>(v), 4); }
  void Text(std::string_view s);
  std::int32_t NextId() { return next_++; }

  void Library(std::uint32_t library);
  void AdditionalInfo(const NrbfMemberType& t);
  void ClassRecord(std::uint32_t object, std::int32_t id);
  void Value(const NrbfValue& v);
  void StringValue(std::uint32_t object);
  void Primitive(const NrbfValue& v);
  void Nulls(std::uint64_t count);
  void Array(std::uint32_t object);
  void PrimitiveArray(std::uint32_t object);
  const NrbfObject& Object(std::uint32_t index) const {
    if (index >= g_.objects.size()) throw NrbfError("value refers to a missing object");
    return g_.objects[index];
  }

  const NrbfGraph& g_;
  std::string& out_;
  // The stream is written into a buffer of its own and appended to `out_` once complete.
  std::unique_ptr<char[]> buffer_;
  // Bytes written so far; never above size_, the buffer's capacity.
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  std::vector<std::int32_t> ids_;        // per object: its id once it has one
  std::vector<std::int32_t> classIds_;   // per class: id of the record that carried its metadata
  std::vector<std::int32_t> libraryIds_;
  // Objects that have an id but may still await their record. Entries are not removed; Run moves
  // an index along.
  std::vector<std::uint32_t> queue_;
  std::int32_t next_ = 1;
  int depth_ = 0;
  static constexpr int kMaxNesting = 256;
};

// The length goes first in groups of 7 bits, lowest group first, with the top bit set while more
// follow: 300 becomes AC 02. An empty text still needs its single 0 byte, hence the do-while.
void Emitter::Text(std::string_view s) {
  if (s.size() > 0x7FFFFFFF) throw NrbfError("text too long");
  auto length = static_cast<std::uint32_t>(s.size());
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    U8(b);
  } while (length != 0);
  if (!s.empty()) std::memcpy(Room(s.size()), s.data(), s.size());
}

// Emits a whole record, so it must run before the record that names the library is begun. Repeated
// calls for one library write nothing.
void Emitter::Library(std::uint32_t library) {
  if (library == kNrbfNone) return;
  if (library >= g_.libraries.size()) throw NrbfError("class refers to a missing library");
  if (libraryIds_[library] != 0) return;
  libraryIds_[library] = NextId();
  U8(RT::BinaryLibrary);
  I32(libraryIds_[library]);
  Text(g_.libraries[library]);
}

void Emitter::AdditionalInfo(const NrbfMemberType& t) {
  switch (t.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
    case NrbfBinaryType::SystemClass: Text(t.className); break;
    // The library id must already be assigned here, so callers pass the type's library to Library
    // first.
    case NrbfBinaryType::Class:
      Text(t.className);
      I32(libraryIds_[t.library]);
      break;
    default: break;
  }
}

void Emitter::ClassRecord(std::uint32_t object, std::int32_t id) {
  const NrbfObject& o = Object(object);
  if (o.kind != NrbfObjectKind::Class || o.classIndex >= g_.classes.size()) throw NrbfError("class record of a non-class object");
  const NrbfClass& c = g_.classes[o.classIndex];
  if (o.valueCount != c.memberCount) throw NrbfError("object values do not match its class");
  const auto types = g_.MemberTypes(c);
  // Only the first object of a class carries names and types; later ones point at that record's
  // id, which is negative if the record was nested.
  if (classIds_[o.classIndex] != 0) {
    U8(RT::ClassWithId);
    I32(id);
    I32(classIds_[o.classIndex]);
  } else {
    Library(c.library);
    for (const NrbfMemberType& t : types) {
      if (t.binaryType == NrbfBinaryType::Class) Library(t.library);
    }
    // Set before the member values are written, so that records nested in them can already refer
    // to this metadata.
    classIds_[o.classIndex] = id;
    const bool system = c.library == kNrbfNone;
    if (c.hasMemberTypes) {
      U8(system ? RT::SystemClassWithMembersAndTypes : RT::ClassWithMembersAndTypes);
    } else {
      U8(system ? RT::SystemClassWithMembers : RT::ClassWithMembers);
    }
    I32(id);
    Text(c.name);
    I32(static_cast<std::int32_t>(c.memberCount));
    for (std::string_view name : g_.MemberNames(c)) Text(name);
    if (c.hasMemberTypes) {
      // All type bytes come before any additional info: for an Int32 and a String member the bytes
      // are 0, 1, then 8.
      for (const NrbfMemberType& t : types) U8(static_cast<std::uint8_t>(t.binaryType));
      for (const NrbfMemberType& t : types) AdditionalInfo(t);
    }
    if (!system) I32(libraryIds_[c.library]);
  }
  const auto values = g_.Values(o);
  for (std::uint32_t i = 0; i < c.memberCount; ++i) {
    // A typed primitive member is stored bare, with no record or type byte. A value of another
    // type could have another size and shift everything after it, so it is refused.
    if (c.hasMemberTypes && types[i].binaryType == NrbfBinaryType::Primitive) {
      if (!values[i].Is(types[i].primitive)) throw NrbfError("value does not match its primitive member");
      if (const std::size_t size = NrbfPrimitiveSize(values[i].primitive); size > 0) {
        Bits(values[i].bits, size);
      } else {
        Primitive(values[i]);
      }
    } else {
      // A null's index is its run length, and each value here must fill exactly one member.
      if (values[i].kind == NrbfValueKind::Null && values[i].index != 1) throw NrbfError("run of nulls in a class");
      Value(values[i]);
    }
  }
}

void Emitter::StringValue(std::uint32_t object) {
  const NrbfObject& o = Object(object);
  if (ids_[object] != 0) {
    U8(RT::MemberReference);
    I32(ids_[object]);
    return;
  }
  ids_[object] = NextId();
  U8(RT::BinaryObjectString);
  I32(ids_[object]);
  Text(o.data);
}

void Emitter::Value(const NrbfValue& v) {
  switch (v.kind) {
    case NrbfValueKind::Null: Nulls(v.index); return;
    case NrbfValueKind::Primitive:
      U8(RT::MemberPrimitiveTyped);
      U8(static_cast<std::uint8_t>(v.primitive));
      Primitive(v);
      return;
    case NrbfValueKind::String: StringValue(v.index); return;
    case NrbfValueKind::Reference:
      if (Object(v.index).kind == NrbfObjectKind::String) {
        StringValue(v.index);
        return;
      }
      // The id is given before the record exists, so references may point forward. Queuing only on
      // first sight writes a shared object once and lets cycles of references end.
      if (ids_[v.index] == 0) {
        ids_[v.index] = NextId();
        queue_.push_back(v.index);
      }
      U8(RT::MemberReference);
      I32(ids_[v.index]);
      return;
    case NrbfValueKind::Nested:
      // Nested records hold nested records only through value types, which cannot contain
      // themselves; a deeper chain is a graph with a cycle.
      if (++depth_ > kMaxNesting) throw NrbfError("nested records form a cycle");
      // The negated id keeps nested records apart from ids that references use. It is not stored
      // in ids_, so an object nested in two places is written twice, under two ids.
      ClassRecord(v.index, -NextId());
      --depth_;
      return;
  }
  throw NrbfError("unknown value kind");
}

void Emitter::Primitive(const NrbfValue& v) {
  if (v.primitive == NrbfPrimitive::Decimal) {
    Text(Object(v.index).data);
  } else if (v.primitive == NrbfPrimitive::Char) {
    // The character is written as bare UTF-8 without a length, so U+00E9 takes the two bytes C3
    // A9.
    if (v.bits >= 0x110000) throw NrbfError("character out of range");
    std::string text;
    text::AppendUtf8(text, static_cast<char32_t>(v.bits));
    std::memcpy(Room(text.size()), text.data(), text.size());
  } else {
    const std::size_t size = NrbfPrimitiveSize(v.primitive);
    if (size == 0) throw NrbfError("unknown primitive type");
    Bits(v.bits, size);
  }
}

void Emitter::Nulls(std::uint64_t count) {
  // Picks the shortest form: one byte for a single null, two for up to 255, five from 256 on.
  if (count == 1) {
    U8(RT::ObjectNull);
  } else if (count <= 255) {
    U8(RT::ObjectNullMultiple256);
    U8(static_cast<std::uint8_t>(count));
  } else {
    U8(RT::ObjectNullMultiple);
    I32(static_cast<std::int32_t>(count));
  }
}

void Emitter::Array(std::uint32_t object) {
  const NrbfObject& o = Object(object);
  const NrbfMemberType& t = o.elementType;
  switch (t.binaryType) {
    case NrbfBinaryType::Object:
    case NrbfBinaryType::String:
      U8(t.binaryType == NrbfBinaryType::Object ? RT::ArraySingleObject : RT::ArraySingleString);
      I32(ids_[object]);
      I32(o.length);
      break;
    case NrbfBinaryType::Primitive: throw NrbfError("array of primitives stored as an object array");
    default:
      if (t.binaryType == NrbfBinaryType::Class) Library(t.library);
      U8(RT::BinaryArray);
      I32(ids_[object]);
      U8(static_cast<std::uint8_t>(NrbfArrayType::Single));
      I32(1);
      I32(o.length);
      U8(static_cast<std::uint8_t>(t.binaryType));
      AdditionalInfo(t);
  }
  // Neighbouring runs are merged before writing. With length 7, runs of 2 and 3 nulls, a value and
  // one null give a run of 5, the value and a single null; elements ends at 6, nulls at 1.
  std::uint64_t elements = 0;
  std::uint64_t nulls = 0;
  for (const NrbfValue& v : g_.Values(o)) {
    if (v.kind == NrbfValueKind::Null) {
      nulls += v.index;
      continue;
    }
    if (nulls > 0) Nulls(nulls);
    elements += nulls + 1;
    nulls = 0;
    Value(v);
  }
  if (nulls > 0) Nulls(nulls);
  if (elements + nulls != static_cast<std::uint64_t>(o.length)) throw NrbfError("array elements do not match its length");
}

void Emitter::PrimitiveArray(std::uint32_t object) {
  const NrbfObject& o = Object(object);
  const std::size_t size = NrbfPrimitiveSize(o.elementType.primitive);
  // The bytes are copied as they stand, so they must already be in stream order, and three Int32
  // need exactly 12. Char and Decimal have no fixed size and are refused.
  if (size == 0 || o.length < 0 || o.data.size() != static_cast<std::size_t>(o.length) * size) {
    throw NrbfError("primitive array bytes do not match its length");
  }
  U8(RT::ArraySinglePrimitive);
  I32(ids_[object]);
  I32(o.length);
  U8(static_cast<std::uint8_t>(o.elementType.primitive));
  if (!o.data.empty()) std::memcpy(Room(o.data.size()), o.data.data(), o.data.size());
}

void Emitter::Run() {
  if (g_.root >= g_.objects.size()) throw NrbfError("graph without a root");
  Grow(g_.values.size() * 6 + g_.objects.size() * 16);  // about what such graphs take
  U8(RT::SerializedStreamHeader);
  // The root takes the first id, 1, which the header names; the header then ends with header id -1
  // and version 1.0.
  ids_[g_.root] = NextId();
  I32(ids_[g_.root]);
  I32(-1);
  I32(1);
  I32(0);
  queue_.push_back(g_.root);
  // An index, not an iterator, because writing a record can append to queue_ and move its storage.
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const std::uint32_t object = queue_[head];
    const NrbfObject& o = g_.objects[object];
    switch (o.kind) {
      case NrbfObjectKind::Class: ClassRecord(object, ids_[object]); break;
      case NrbfObjectKind::Array: Array(object); break;
      case NrbfObjectKind::PrimitiveArray: PrimitiveArray(object); break;
      // Only a string that is itself the root gets here, as Value writes strings in place and
      // never queues them.
      case NrbfObjectKind::String:
        U8(RT::BinaryObjectString);
        I32(ids_[object]);
        Text(o.data);
        break;
    }
  }
  U8(RT::MessageEnd);
  out_.append(buffer_.get(), at_);
}

}  // namespace

// Appends to `out`, keeping what it already holds.
void NrbfWriter::Write(const NrbfGraph& graph, std::string& out) { Emitter(graph, out).Run(); }

std::string NrbfWriter::Write(const NrbfGraph& graph) {
  std::string out;
  Write(graph, out);
  return out;
}

}  // namespace engine
