/*
 * Reads an MS-NRBF stream into an NrbfGraph in two stages. Run checks the header and reads record
 * after record, filling the graph's tables and leaving references as bare ids, since a target may
 * come later in the stream. At the end record, Resolve turns ids into object indexes and bounds
 * the size of the graph when every holder gets its own copy, with Unfold doing the exact walk
 * where objects are shared or a cycle is possible. Reading steps return false on failure and the
 * first message is kept, so callers just pass the failure up.
 */
#include "engine/serialization/NrbfReader.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

using RT = NrbfRecordType;

// ClassWithId has code 1; the four forms that bring their own metadata follow as 2 to 5.
bool IsClassRecord(std::uint8_t type) { return type >= 1 && type <= 5; }

// Serves one stream: the position, the id tables and the error are not reset by Run. The limits
// are held by reference and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view bytes, const NrbfLimits& limits) : bytes_(bytes), limits_(limits) {}

  bool Run(NrbfGraph& graph);
  const std::string& error() const { return error_; }

 private:
  // The first message wins, so an outer step may fail again with a vaguer text without hiding the
  // cause. The position is where reading stopped, often just past the offending bytes.
  bool Fail(std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{} (at byte {})", what, pos_);
    return false;
  }
  // Cannot wrap below zero, because pos_ is advanced after a check that the bytes are there. New
  // reading code must keep that order.
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool U8(std::uint8_t& out) {
    if (Left() < 1) return Fail("stream ends early");
    out = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  template <class U>
  static U Load(const char* p) {
    U v = 0;
    // memcpy is used because numbers in the stream are not aligned.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, p, sizeof v);
    } else {
      for (std::size_t i = 0; i < sizeof v; ++i) v |= static_cast<U>(static_cast<U>(static_cast<std::uint8_t>(p[i])) << (8 * i));
    }
    return v;
  }
  // A little-endian number of 1, 2, 4 or 8 bytes.
  bool Bits(std::size_t size, std::uint64_t& out) {
    if (Left() < size) return Fail("stream ends early");
    const char* p = bytes_.data() + pos_;
    pos_ += size;
    // The size must be 1, 2, 4 or 8; the default branch would read eight bytes for any other.
    switch (size) {
      case 1: out = static_cast<std::uint8_t>(*p); break;
      case 2: out = Load<std::uint16_t>(p); break;
      case 4: out = Load<std::uint32_t>(p); break;
      default: out = Load<std::uint64_t>(p); break;
    }
    return true;
  }
  bool I32(std::int32_t& out) {
    if (Left() < 4) return Fail("stream ends early");
    out = static_cast<std::int32_t>(Load<std::uint32_t>(bytes_.data() + pos_));
    pos_ += 4;
    return true;
  }
  bool Raw(std::size_t size, std::string_view& out) {
    if (Left() < size) return Fail("stream ends early");
    out = bytes_.substr(pos_, size);
    pos_ += size;
    return true;
  }
  bool Text(std::string_view& out);
  bool Count(std::int32_t& out, std::size_t minBytesEach);
  bool Primitive(std::uint8_t code, NrbfValue& out);
  bool PrimitiveCode(NrbfPrimitive& out, bool fixedSizeOnly);
  bool MemberType(NrbfBinaryType binaryType, NrbfMemberType& out);
  bool Library();
  bool LibraryRef(std::uint32_t& out);
  bool NewObject(NrbfObjectKind kind, std::int32_t id, std::uint32_t& out, bool indexed = true);
  bool NewObject(const NrbfObject& prototype, std::uint32_t& out);
  void Append(NrbfObject& o, const std::vector<NrbfValue>& values);
  bool ClassRecord(std::uint8_t type, int depth, std::uint32_t& out);
  bool ClassInfo(std::uint8_t type, std::int32_t& id, std::uint32_t& classIndex);
  bool Value(int depth, NrbfValue& out);
  bool StringRecord(std::uint32_t& out);
  bool BinaryArray();
  bool SingleArray(std::uint8_t type);
  bool PrimitiveArray();
  bool Elements(std::uint32_t object, std::int32_t length);
  bool Resolve(std::int32_t rootId);
  bool Unfold();
  // What a copy of the object weighs, without what it holds: one, and a text one more per 8 bytes,
  // so a long text held many times is not copied cheaply either.
  static std::uint64_t Weight(const NrbfObject& o) { return 1 + (o.kind == NrbfObjectKind::String ? o.data.size() / 8 : 0); }
  // Widened before multiplying so the product is computed in 64 bits.
  std::uint64_t Budget() const { return std::uint64_t{limits_.unfoldedPerByte} * bytes_.size(); }
  bool IndexIds();
  std::uint32_t FindId(std::int32_t id) const;

  std::string_view bytes_;
  const NrbfLimits& limits_;
  std::size_t pos_ = 0;
  std::string error_;
  NrbfGraph* g_ = nullptr;
  std::unordered_map<std::int32_t, std::uint32_t> libraryById_;
  std::unordered_map<std::int32_t, std::uint32_t> classById_;
  // The slot is the low five bits of the metadata id, so ids 1 and 33 share slot 1 and the stored
  // id must be compared before a hit counts.
  std::pair<std::int32_t, std::uint32_t> recentMetadata_[32];  // the last hits of classById_ per slot
  // Object ids with their objects: [0] the positive ids, [1] the negative ones as -(id + 1).
  std::vector<std::pair<std::int32_t, std::uint32_t>> ids_[2];
  // Left empty when the ids are sparse, which is how FindId knows to search the sorted list
  // instead.
  std::vector<std::uint32_t> byId_;  // positive ids when dense: object by id
  // Runs parallel to g_->objects: whatever adds an object must add an entry here as well, or the
  // indexes drift apart.
  std::vector<std::uint8_t> held_;  // per object: held by a value
  std::vector<NrbfValue> elements_;
  std::vector<std::vector<NrbfValue>> scratch_;  // per nesting level: values of the record being read
  std::vector<std::uint8_t> rawCodes_;           // per member of g_->memberTypes: the primitive of a raw member, or 0
  // Positions in g_->values of the values that hold objects (strings, references, nested records),
  // in increasing order: an object's values are appended whole.
  std::vector<std::uint32_t> links_;
};

// Seven bits per byte, lowest group first, with the top bit saying that more follow: AC 02 is 0x2C
// + (2 << 7) = 300.
bool Parser::Text(std::string_view& out) {
  // Length as a 7-bit encoded number of at most five bytes, then UTF-8 bytes.
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    std::uint8_t b;
    if (!U8(b)) return false;
    // The fifth byte may add three bits, which keeps the length below 2^31. The mask also covers
    // the continuation bit, so the loop ends here at the latest.
    if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
    length |= std::uint32_t{b & 0x7Fu} << shift;
    if ((b & 0x80) == 0) break;
  }
  if (length > Left()) return Fail("string longer than the stream");
  return Raw(length, out);
}

// `minBytesEach` is the least an item can occupy. With 200 bytes left and one byte each, a count
// of 1000 fails here, before anything is allocated for it. Dividing instead of multiplying avoids
// overflow.
bool Parser::Count(std::int32_t& out, std::size_t minBytesEach) {
  if (!I32(out)) return false;
  if (out < 0) return Fail("negative count");
  if (minBytesEach > 0 && static_cast<std::size_t>(out) > Left() / minBytesEach) return Fail("count larger than the stream");
  return true;
}

bool Parser::PrimitiveCode(NrbfPrimitive& out, bool fixedSizeOnly) {
  std::uint8_t code;
  if (!U8(code)) return false;
  if (!NrbfIsPrimitive(code)) return Fail("unknown primitive type");
  out = static_cast<NrbfPrimitive>(code);
  // Size 0 marks the types whose length depends on their content, Char and Decimal; the raw array
  // readers need a fixed size to work out the byte length.
  if (fixedSizeOnly && NrbfPrimitiveSize(out) == 0) return Fail("array of variable-size primitives");
  return true;
}

// Expects a code that has already passed NrbfIsPrimitive. Fixed-size types take the short path,
// Char is decoded from UTF-8, and what remains is a Decimal.
bool Parser::Primitive(std::uint8_t code, NrbfValue& out) {
  const auto type = static_cast<NrbfPrimitive>(code);
  out = NrbfValue::Bits(type, 0);
  if (const std::size_t size = NrbfPrimitiveSize(type); size > 0) {
    if (!Bits(size, out.bits)) return false;
    // Any nonzero byte becomes 1, so equal Booleans have equal bits.
    if (type == NrbfPrimitive::Boolean) out.bits = out.bits != 0;
    return true;
  }
  if (type == NrbfPrimitive::Char) {
    std::uint8_t lead;
    if (!U8(lead)) return false;
    // The lead byte tells how many bytes follow; a continuation byte in this place, or a lead of
    // 0xF8 and above, gives -1.
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return Fail("bad UTF-8 character");
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E2 82 AC it leaves 2, then (2 << 6) | 2 = 130, then (130 << 6) | 0x2C = 0x20AC.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b;
      if (!U8(b)) return false;
      if ((b & 0xC0) != 0x80) return Fail("bad UTF-8 character");
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Four bytes can encode up to 0x1FFFFF, beyond the last Unicode code point.
    if (cp >= 0x110000) return Fail("bad UTF-8 character");
    out.bits = cp;
    return true;
  }
  // Decimal: its text, kept as a string object that no id names.
  std::string_view text;
  if (!Text(text)) return false;
  NrbfObject o;
  o.kind = NrbfObjectKind::String;
  o.data = text;
  // AddObject bypasses NewObject, which would refuse id 0, so the held_ entry is added by hand.
  out.index = g_->AddObject(o);
  held_.push_back(1);
  return true;
}

bool Parser::Library() {
  std::int32_t id;
  std::string_view name;
  if (!I32(id) || !Text(name)) return false;
  // The table size before AddLibrary is the index the name is about to get.
  if (!libraryById_.emplace(id, static_cast<std::uint32_t>(g_->libraries.size())).second) return Fail("library id used twice");
  g_->AddLibrary(name);
  return true;
}

bool Parser::LibraryRef(std::uint32_t& out) {
  std::int32_t id;
  if (!I32(id)) return false;
  const auto it = libraryById_.find(id);
  // A library must be defined before the record that names it; unlike object references, these are
  // not resolved later.
  if (it == libraryById_.end()) return Fail("unknown library id");
  out = it->second;
  return true;
}

bool Parser::MemberType(NrbfBinaryType binaryType, NrbfMemberType& out) {
  out = {};
  out.binaryType = binaryType;
  switch (binaryType) {
    case NrbfBinaryType::Primitive: return PrimitiveCode(out.primitive, false);
    case NrbfBinaryType::PrimitiveArray: return PrimitiveCode(out.primitive, true);
    case NrbfBinaryType::SystemClass: return Text(out.className);
    case NrbfBinaryType::Class: return Text(out.className) && LibraryRef(out.library);
    case NrbfBinaryType::String:
    case NrbfBinaryType::Object:
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray: return true;
  }
  return Fail("unknown binary type");
}

// Lets the other overload check the id and register the object, then overwrites the blank entry
// with the prototype, which carries the same kind and id.
bool Parser::NewObject(const NrbfObject& prototype, std::uint32_t& out) {
  if (!NewObject(prototype.kind, prototype.id, out)) return false;
  g_->objects[out] = prototype;
  return true;
}

bool Parser::NewObject(NrbfObjectKind kind, std::int32_t id, std::uint32_t& out, bool indexed) {
  if (id == 0) return Fail("object id 0");
  out = static_cast<std::uint32_t>(g_->objects.size());
  // This may move the table, so references to other objects do not survive a call to NewObject.
  NrbfObject& o = g_->objects.emplace_back();
  o.kind = kind;
  o.id = id;
  held_.push_back(0);
  if (!indexed) return true;
  if (id > 0) {
    ids_[0].emplace_back(id, out);
  } else {
    // Maps -1 to 0 and -2 to 1. Plain negation would overflow for the smallest 32-bit id; this
    // form turns it into the largest.
    ids_[1].emplace_back(-(id + 1), out);
  }
  return true;
}

// Reads the metadata in stream order: id, name, member count, member names, then the types and the
// library id if this record form has them. The new class is registered under the object's own id,
// which later ClassWithId records use to refer to it.
bool Parser::ClassInfo(std::uint8_t type, std::int32_t& id, std::uint32_t& classIndex) {
  const bool withTypes = type == static_cast<std::uint8_t>(RT::ClassWithMembersAndTypes) ||
                         type == static_cast<std::uint8_t>(RT::SystemClassWithMembersAndTypes);
  const bool withLibrary = type == static_cast<std::uint8_t>(RT::ClassWithMembersAndTypes) ||
                           type == static_cast<std::uint8_t>(RT::ClassWithMembers);
  NrbfClass c;
  std::int32_t count;
  // A member name takes at least its length byte, hence a minimum of one byte each.
  if (!I32(id) || !Text(c.name) || !Count(count, 1)) return false;
  c.firstMember = static_cast<std::uint32_t>(g_->memberNames.size());
  c.memberCount = static_cast<std::uint32_t>(count);
  c.hasMemberTypes = withTypes;
  for (std::int32_t i = 0; i < count; ++i) {
    std::string_view name;
    if (!Text(name)) return false;
    g_->memberNames.push_back(name);
  }
  // Done for classes without types too, so that one firstMember fits both tables.
  g_->memberTypes.resize(g_->memberNames.size());
  if (withTypes) {
    // The type bytes of all members come first and the additional information follows in the same
    // order, so they are taken as a block before the details are read.
    std::string_view binaryTypes;
    if (!Raw(static_cast<std::size_t>(count), binaryTypes)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      const auto code = static_cast<std::uint8_t>(binaryTypes[static_cast<std::size_t>(i)]);
      if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) return Fail("unknown binary type");
      if (!MemberType(static_cast<NrbfBinaryType>(code), g_->memberTypes[c.firstMember + static_cast<std::uint32_t>(i)])) return false;
    }
  }
  if (withLibrary && !LibraryRef(c.library)) return false;
  // A new entry of 0 means the member's value arrives as a record with its own type byte; a typed
  // primitive member has just its raw bytes.
  rawCodes_.resize(g_->memberTypes.size(), 0);
  if (withTypes) {
    for (std::uint32_t i = c.firstMember; i < c.firstMember + c.memberCount; ++i) {
      const NrbfMemberType& t = g_->memberTypes[i];
      if (t.binaryType == NrbfBinaryType::Primitive) rawCodes_[i] = static_cast<std::uint8_t>(t.primitive);
    }
  }
  classIndex = static_cast<std::uint32_t>(g_->classes.size());
  g_->classes.push_back(c);
  // Refusing a repeated id also means an entry of classById_ is never replaced, so the copies in
  // recentMetadata_ stay right.
  if (!classById_.emplace(id, classIndex).second) return Fail("object id used twice");
  return true;
}

bool Parser::ClassRecord(std::uint8_t type, int depth, std::uint32_t& out) {
  // Also keeps `depth` within scratch_, which has a list for every level up to maxDepth.
  if (depth > limits_.maxDepth) return Fail("records nested too deeply");
  std::int32_t id;
  std::uint32_t classIndex;
  if (type == static_cast<std::uint8_t>(RT::ClassWithId)) {
    std::int32_t metadataId;
    if (!I32(id) || !I32(metadataId)) return false;
    // The unsigned cast makes negative metadata ids usable as a slot number too.
    auto& recent = recentMetadata_[static_cast<std::uint32_t>(metadataId) & 31];
    if (recent.second != kNrbfNone && recent.first == metadataId) {
      classIndex = recent.second;
    } else {
      const auto it = classById_.find(metadataId);
      if (it == classById_.end()) return Fail("class record points to unknown metadata");
      classIndex = it->second;
      recent = *it;
    }
  } else if (!ClassInfo(type, id, classIndex)) {
    return false;
  }
  // A copy, because records nested in this one may add classes and reallocate the table.
  const NrbfClass c = g_->classes[classIndex];
  // A ClassWithId record takes nine bytes yet may name a class with thousands of members, so the
  // bytes left serve as a bound on the values it can add.
  if (c.memberCount > Left()) return Fail("more members than bytes left");
  // The values go to a scratch list of this nesting level and join the graph's table once the
  // record is complete, after those of the records nested in it.
  std::vector<NrbfValue>& values = scratch_[static_cast<std::size_t>(depth)];
  values.clear();
  std::uint32_t nulls = 0;  // left of a run of nulls that covers several members
  for (std::uint32_t i = 0; i < c.memberCount; ++i) {
    // By index: nested records may add classes and so grow rawCodes_.
    const std::uint8_t rawCode = rawCodes_[c.firstMember + i];
    if (const auto code = static_cast<NrbfPrimitive>(rawCode); rawCode != 0) {
      if (nulls > 0) return Fail("run of nulls over a primitive member");
      NrbfValue& v = values.emplace_back(NrbfValue::Bits(code, 0));
      const std::size_t size = NrbfPrimitiveSize(code);
      // Fixed-size values are read right here, with the length already checked. Char, Decimal and
      // a stream that is too short go through Primitive, which also reports the error.
      if (size > 0 && Left() >= size) {
        Bits(size, v.bits);
        if (code == NrbfPrimitive::Boolean) v.bits = v.bits != 0;
      } else if (!Primitive(rawCode, v)) {
        return false;
      }
    } else if (nulls > 0) {
      values.push_back(NrbfValue::Null());
      --nulls;
    } else {
      NrbfValue v;
      if (!Value(depth + 1, v)) return false;
      if (v.kind == NrbfValueKind::Null) {
        // With five members and i = 2, two members remain after this one: a run of three passes (2
        // > 2 is false), a run of four fails. Value refuses empty runs, so the subtraction of 1
        // cannot wrap.
        if (v.index - 1 > c.memberCount - i - 1) return Fail("run of nulls beyond the members");
        nulls = v.index - 1;
        // The run is split into single nulls so that value i still belongs to member i; arrays
        // keep a run as one value.
        v.index = 1;
      }
      values.push_back(v);
    }
  }
  // A record nested in place is held where it stands and never referenced: its id is not indexed.
  if (!NewObject(NrbfObjectKind::Class, id, out, depth == 0)) return false;
  // Taken after NewObject, and still good in Append, which does not add objects.
  NrbfObject& o = g_->objects[out];
  o.classIndex = classIndex;
  Append(o, values);
  return true;
}

void Parser::Append(NrbfObject& o, const std::vector<NrbfValue>& values) {
  o.firstValue = static_cast<std::uint32_t>(g_->values.size());
  o.valueCount = static_cast<std::uint32_t>(values.size());
  g_->values.insert(g_->values.end(), values.begin(), values.end());
  for (std::uint32_t i = 0; i < o.valueCount; ++i) {
    const NrbfValueKind kind = values[i].kind;
    if (kind == NrbfValueKind::String || kind == NrbfValueKind::Reference || kind == NrbfValueKind::Nested) {
      // Values are appended at the end of the table, so these positions rise from call to call and
      // Unfold can use binary search on them.
      links_.push_back(o.firstValue + i);
    }
  }
}

bool Parser::StringRecord(std::uint32_t& out) {
  NrbfObject o;
  o.kind = NrbfObjectKind::String;
  return I32(o.id) && Text(o.data) && NewObject(o, out);
}

// Reads the one value that starts here, be it a record nested in place, a text, a reference, a
// boxed primitive or a run of nulls. Library definitions may stand before it, so the loop takes
// those in and goes on.
bool Parser::Value(int depth, NrbfValue& out) {
  for (;;) {
    std::uint8_t type;
    if (!U8(type)) return false;
    switch (static_cast<RT>(type)) {
      case RT::BinaryLibrary:
        if (!Library()) return false;
        continue;
      case RT::BinaryObjectString: {
        std::uint32_t object;
        if (!StringRecord(object)) return false;
        held_[object] = 1;
        out = NrbfValue::Of(NrbfValueKind::String, object);
        return true;
      }
      case RT::MemberReference: {
        std::int32_t id;
        if (!I32(id)) return false;
        out = NrbfValue::Of(NrbfValueKind::Reference, kNrbfNone);
        // The id passes through an unsigned 32-bit number, so -3 is held as 0xFFFFFFFD and Resolve
        // gets -3 back.
        out.bits = static_cast<std::uint32_t>(id);  // resolved once the whole stream is read
        return true;
      }
      case RT::ObjectNull: out = NrbfValue::Null(); return true;
      case RT::ObjectNullMultiple256: {
        std::uint8_t count;
        if (!U8(count)) return false;
        // Callers subtract the run from what is left or take 1 off it; an empty run would stall
        // the first and wrap the second.
        if (count == 0) return Fail("empty run of nulls");
        out = NrbfValue::Null(count);
        return true;
      }
      case RT::ObjectNullMultiple: {
        std::int32_t count;
        if (!I32(count)) return false;
        if (count <= 0) return Fail("empty run of nulls");
        out = NrbfValue::Null(static_cast<std::uint32_t>(count));
        return true;
      }
      case RT::MemberPrimitiveTyped: {
        NrbfPrimitive p;
        return PrimitiveCode(p, false) && Primitive(static_cast<std::uint8_t>(p), out);
      }
      default:
        if (IsClassRecord(type)) {
          std::uint32_t object;
          if (!ClassRecord(type, depth, object)) return false;
          // Held by the place it stands in, so a later reference to it would count as a second
          // holder.
          held_[object] = 1;
          out = NrbfValue::Of(NrbfValueKind::Nested, object);
          return true;
        }
        // Arrays end up here as well: they are accepted at the top level and reached by reference.
        return Fail("unexpected record in a value");
    }
  }
}

bool Parser::Elements(std::uint32_t object, std::int32_t length) {
  // One shared list is enough, because Value accepts no array records and so Elements is not
  // entered again while it fills.
  elements_.clear();
  std::uint32_t left = static_cast<std::uint32_t>(length);
  while (left > 0) {
    NrbfValue v = NrbfValue::Null();
    if (!Value(1, v)) return false;
    if (v.kind == NrbfValueKind::Null) {
      if (v.index > left) return Fail("run of nulls beyond the array");
      left -= v.index;
    } else {
      --left;
    }
    // A run of nulls is stored as one value: an array of ten with a text, eight nulls and a text
    // has three values, and valueCount differs from length.
    elements_.push_back(v);
  }
  // Looked up again by index, since reading the elements may have added objects and moved the
  // table.
  Append(g_->objects[object], elements_);
  return true;
}

bool Parser::BinaryArray() {
  NrbfObject o;
  o.kind = NrbfObjectKind::Array;
  std::uint8_t shape = 0, binaryType = 0;
  std::int32_t rank = 0;
  if (!I32(o.id) || !U8(shape) || !I32(rank) || !I32(o.length)) return false;
  if (shape != static_cast<std::uint8_t>(NrbfArrayType::Single) || rank != 1) return Fail("array of more than one dimension");
  // The bytes left cannot bound this length, because a five-byte run of nulls can stand for a huge
  // number of elements; a fixed limit does it instead.
  if (o.length < 0 || o.length > limits_.maxArrayLength) return Fail("array length out of range");
  if (!U8(binaryType)) return false;
  if (binaryType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) return Fail("unknown binary type");
  if (!MemberType(static_cast<NrbfBinaryType>(binaryType), o.elementType)) return false;
  std::uint32_t object;
  if (o.elementType.binaryType == NrbfBinaryType::Primitive) {
    const std::size_t size = NrbfPrimitiveSize(o.elementType.primitive);
    if (size == 0) return Fail("array of variable-size primitives");
    if (static_cast<std::size_t>(o.length) > Left() / size) return Fail("array longer than the stream");
    o.kind = NrbfObjectKind::PrimitiveArray;
    // Elements of a fixed size have no records of their own, so the array is a single view of the
    // stream.
    return Raw(static_cast<std::size_t>(o.length) * size, o.data) && NewObject(o, object);
  }
  // The array is registered before its elements are read, so it has a lower index than the records
  // nested in it, the reverse of class records.
  return NewObject(o, object) && Elements(object, o.length);
}

bool Parser::SingleArray(std::uint8_t type) {
  NrbfObject o;
  o.kind = NrbfObjectKind::Array;
  o.elementType.binaryType =
      type == static_cast<std::uint8_t>(RT::ArraySingleString) ? NrbfBinaryType::String : NrbfBinaryType::Object;
  if (!I32(o.id) || !I32(o.length)) return false;
  if (o.length < 0 || o.length > limits_.maxArrayLength) return Fail("array length out of range");
  std::uint32_t object;
  return NewObject(o, object) && Elements(object, o.length);
}

bool Parser::PrimitiveArray() {
  NrbfObject o;
  o.kind = NrbfObjectKind::PrimitiveArray;
  o.elementType.binaryType = NrbfBinaryType::Primitive;
  // Asking for a fixed size here guarantees that the division below is not by zero.
  if (!I32(o.id) || !I32(o.length) || !PrimitiveCode(o.elementType.primitive, true)) return false;
  const std::size_t size = NrbfPrimitiveSize(o.elementType.primitive);
  if (o.length < 0 || static_cast<std::size_t>(o.length) > Left() / size) return Fail("array longer than the stream");
  std::uint32_t object;
  return Raw(static_cast<std::size_t>(o.length) * size, o.data) && NewObject(o, object);
}

bool Parser::IndexIds() {
  // Writers count ids up from 1, so the positive ids are usually dense and a table indexed by id
  // serves; sparse ones, and the negative ids of nested records, go to a sorted list.
  auto& positive = ids_[0];
  std::size_t maxId = 0;
  for (const auto& entry : positive) maxId = std::max(maxId, static_cast<std::size_t>(entry.first));
  // With 100 positive ids, the table is used up to a highest id of 264. The constant lets small
  // graphs with a few gaps qualify.
  if (maxId <= 2 * positive.size() + 64) {
    byId_.assign(maxId + 1, kNrbfNone);
    for (const auto& [id, object] : positive) {
      if (byId_[static_cast<std::size_t>(id)] != kNrbfNone) return Fail(fmt::format("object id {} used twice", id));
      byId_[static_cast<std::size_t>(id)] = object;
    }
    // Emptied so the sorting below has nothing left to do for the positive ids.
    positive.clear();
  }
  for (auto& ids : ids_) {
    // Sorting brings equal ids next to each other, which the duplicate check relies on, and lets
    // FindId search by halves.
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
    for (std::size_t i = 1; i < ids.size(); ++i) {
      if (ids[i].first == ids[i - 1].first) return Fail(fmt::format("object id {} used twice", ids[i].first));
    }
  }
  return true;
}

// Gives kNrbfNone for an id that no indexed object has, including 0.
std::uint32_t Parser::FindId(std::int32_t id) const {
  if (id > 0 && !byId_.empty()) return static_cast<std::size_t>(id) < byId_.size() ? byId_[static_cast<std::size_t>(id)] : kNrbfNone;
  const auto& ids = ids_[id < 0 ? 1 : 0];
  // Index 0 is the smallest second part, so lower_bound stops at the entry for this id whatever
  // object it names.
  const std::pair<std::int32_t, std::uint32_t> key{id < 0 ? -(id + 1) : id, 0};
  const auto it = std::lower_bound(ids.begin(), ids.end(), key);
  return it != ids.end() && it->first == key.first ? it->second : kNrbfNone;
}

// Binds references to objects, finds the root and checks the unfolded size. It runs after the
// whole stream is read, when every id is known.
bool Parser::Resolve(std::int32_t rootId) {
  if (!IndexIds()) return false;
  // Each holder binds a copy of its own. While no object that holds others has two holders, the
  // copies add up to the weight of every value's object; otherwise the graph must be unfolded.
  bool sharedHolder = false;
  std::uint64_t copies = 1;  // the root
  for (std::uint32_t at : links_) {
    NrbfValue& v = g_->values[at];
    if (v.kind == NrbfValueKind::Reference) {
      const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
      const std::uint32_t target = FindId(id);
      if (target == kNrbfNone) return Fail(fmt::format("reference to missing object {}", id));
      v.bits = 0;
      v.index = target;
      const NrbfObject& o = g_->objects[target];
      // A referenced text then looks the same as one stored in place.
      if (o.kind == NrbfObjectKind::String) v.kind = NrbfValueKind::String;
      // The old mark is read before the new one is set, so this becomes true at the second holder.
      // Objects without values are exempt: they hold nothing further, and the sum below already
      // weighs them once per holder.
      sharedHolder = sharedHolder || (held_[target] && o.valueCount > 0);
      held_[target] = 1;
    }
    // Counted per holder: an 80-byte text held by three values adds 3 * (1 + 10) = 33.
    copies += Weight(g_->objects[v.index]);
  }
  g_->root = FindId(rootId);
  if (g_->root == kNrbfNone) return Fail("root object missing");
  // A cycle that the root reaches enters it at an object with two holders, or at the root.
  if (sharedHolder || held_[g_->root]) return Unfold();
  // Without shared holders the sum is an upper bound, since it also counts values the root does
  // not reach, and the walk can be spared.
  return copies <= Budget() || Fail(fmt::format("graph unfolds beyond its budget of {} objects", Budget()));
}

// Sharing multiplies: if A holds B twice and B holds C twice, C weighs 1, B weighs 3 and A weighs
// 7. Thirty objects chained like this pass a billion, which is why weights are added up rather
// than copies made.
bool Parser::Unfold() {
  // Depth first from the root: an object met again while open closes a cycle; a finished one adds
  // its weight to every further holder.
  const std::uint64_t budget = Budget();
  // A finished object weighs at least 1, which leaves 0 free to mean not visited.
  constexpr std::uint64_t kNew = 0, kOpen = ~std::uint64_t{0};
  std::vector<std::uint64_t> unfolded(g_->objects.size(), kNew);  // else the weight of a finished object's copy
  struct Frame {
    std::uint32_t object;
    std::uint32_t link;  // the next of links_ to look at
    std::uint32_t end;   // past its last link
    std::uint64_t weight;
  };
  // An explicit stack, because a chain of references can be about as long as the stream has
  // records, too deep for recursion.
  std::vector<Frame> stack;
  // Finds the object's share of links_ by searching for the bounds of its value range. An object
  // without values gets an empty share and finishes with weight 1, its own.
  const auto open = [&](std::uint32_t object) {
    const NrbfObject& o = g_->objects[object];
    const auto first = std::lower_bound(links_.begin(), links_.end(), o.firstValue);
    const auto last = std::lower_bound(first, links_.end(), o.firstValue + o.valueCount);
    unfolded[object] = kOpen;
    stack.push_back({object, static_cast<std::uint32_t>(first - links_.begin()), static_cast<std::uint32_t>(last - links_.begin()), 1});
  };
  open(g_->root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.link < top.end) {
      // The position moves on before the child is opened, so the walk resumes after it.
      const std::uint32_t child = g_->values[links_[top.link++]].index;
      const NrbfObject& c = g_->objects[child];
      // An open object is still on the stack, so it holds the current one directly or through
      // others.
      if (unfolded[child] == kOpen) return Fail(fmt::format("reference cycle through object {}", c.id));
      if (unfolded[child] != kNew) {
        top.weight += unfolded[child];
      } else if (c.kind == NrbfObjectKind::String) {
        unfolded[child] = Weight(c);
        top.weight += unfolded[child];
      } else {
        open(child);  // `top` is not used past this point
      }
      continue;
    }
    const std::uint64_t weight = top.weight;
    // Checked per object, so the sums stay far from overflowing.
    if (weight > budget) return Fail(fmt::format("graph unfolds beyond its budget of {} objects", budget));
    unfolded[top.object] = weight;
    stack.pop_back();
    // The holder that opened the child is paid here; later holders take the stored weight when
    // they meet it.
    if (!stack.empty()) stack.back().weight += weight;
  }
  return true;
}

bool Parser::Run(NrbfGraph& graph) {
  g_ = &graph;
  // Checked first because the reservations below grow with the stream.
  if (bytes_.size() > limits_.maxBytes) return Fail(fmt::format("stream larger than {} bytes", limits_.maxBytes));
  // Room for what streams of this size usually hold, so the tables rarely grow while reading.
  g_->values.reserve(bytes_.size() / 4 + 16);
  g_->objects.reserve(bytes_.size() / 16 + 16);
  ids_[0].reserve(bytes_.size() / 16 + 16);
  held_.reserve(bytes_.size() / 16 + 16);
  links_.reserve(bytes_.size() / 32 + 16);
  // The index marks a slot as empty. Zeroed pairs would pass for a hit of metadata id 0 on the
  // first class.
  std::fill(std::begin(recentMetadata_), std::end(recentMetadata_), std::pair{0, kNrbfNone});
  // ClassRecord keeps a reference to its list while nested records fill theirs, so a resize in
  // between would break it. The max stops a negative limit from wrapping in the cast.
  scratch_.resize(static_cast<std::size_t>(std::max(limits_.maxDepth, 0)) + 2);  // never grows while in use
  std::uint8_t type;
  std::int32_t rootId, headerId, major, minor;
  // An empty stream reports that it ends early, since U8 has set its message first.
  if (!U8(type) || type != static_cast<std::uint8_t>(RT::SerializedStreamHeader)) return Fail("no stream header");
  if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
  if (major != 1 || minor != 0) return Fail("unsupported stream version");
  for (;;) {
    if (!U8(type)) return false;
    std::uint32_t object;
    switch (static_cast<RT>(type)) {
      // The way to success: a stream that stops without an end record fails, and bytes after it
      // are not looked at.
      case RT::MessageEnd: return Resolve(rootId);
      case RT::BinaryLibrary:
        if (!Library()) return false;
        break;
      case RT::BinaryObjectString:
        if (!StringRecord(object)) return false;
        break;
      case RT::BinaryArray:
        if (!BinaryArray()) return false;
        break;
      case RT::ArraySinglePrimitive:
        if (!PrimitiveArray()) return false;
        break;
      case RT::ArraySingleObject:
      case RT::ArraySingleString:
        if (!SingleArray(type)) return false;
        break;
      default:
        if (!IsClassRecord(type)) return Fail("unexpected record");
        if (!ClassRecord(type, 0, object)) return false;
    }
  }
}

}  // namespace

// A graph left half filled by a failure is dropped, and `error`, which may be null, is written in
// that case alone.
std::optional<NrbfGraph> NrbfReader::Read(std::string_view bytes, std::string* error, const NrbfLimits& limits) {
  NrbfGraph graph;
  Parser parser(bytes, limits);
  if (parser.Run(graph)) return graph;
  if (error) *error = parser.error();
  return std::nullopt;
}

}  // namespace engine
