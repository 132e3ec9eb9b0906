/*
 * Reads typed fields from one JSON object and remembers whether any of them failed. The readers
 * fetch their value through Field, and Fault logs the first problem and clears ok_, after which
 * Field returns null and later reads give placeholders quietly. A caller can therefore read a
 * whole entry without checks and test ok() once at the end, before using the values.
 */
#include "content/LayoutReader.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/JsonField.hpp"

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// The entry and path are kept by reference and the asset kind as a view, so all three must outlive
// the reader.
LayoutReader::LayoutReader(const json& entry, std::string where, std::string_view what, const std::string& path)
    : entry_(entry), where_(std::move(where)), what_(what), path_(path) {
  if (!entry_.is_object()) Fault("", "an object");
}

// A fallback also makes the key optional; without one a missing key is a fault. A present value of
// the wrong type faults even with a fallback.
float LayoutReader::Number(const char* key, std::optional<float> fallback) {
  const json* v = Field(key, fallback.has_value());
  if (!v) return fallback.value_or(0.0f);
  const engine::JsonField<float> f = engine::ReadJsonField<float>(*v);
  if (!f) Fault(key, f.expected);
  return f.value.value_or(0.0f);
}

int LayoutReader::Whole(const char* key, std::optional<int> fallback) {
  const json* v = Field(key, fallback.has_value());
  if (!v) return fallback.value_or(0);
  const engine::JsonField<std::int32_t> f = engine::ReadJsonField<std::int32_t>(*v);
  if (!f) Fault(key, f.expected);
  return f.value.value_or(0);
}

bool LayoutReader::Flag(const char* key, bool fallback) {
  const json* v = Field(key, true);
  if (!v) return fallback;
  const engine::JsonField<bool> f = engine::ReadJsonField<bool>(*v);
  if (!f) Fault(key, f.expected);
  return f.value.value_or(fallback);
}

std::string LayoutReader::Text(const char* key, std::optional<std::string> fallback) {
  const json* v = Field(key, fallback.has_value());
  if (!v) return fallback.value_or(std::string());
  const engine::JsonField<std::string> f = engine::ReadJsonField<std::string>(*v);
  if (!f) Fault(key, f.expected);
  return f.value.value_or(std::string());
}

Vector2 LayoutReader::Place(const char* key) {
  const json* v = Field(key, false);
  const std::vector<float> n = v ? Numbers(*v, 2) : std::vector<float>{};
  // A null v was already reported by Field, so only a present but malformed value faults here.
  if (v && n.empty()) Fault(key, "an array of 2 numbers");
  return n.size() == 2 ? Vector2{n[0], n[1]} : Vector2{};
}

Vector3 LayoutReader::Point(const char* key, std::optional<Vector3> fallback) {
  const json* v = Field(key, fallback.has_value());
  if (!v) return fallback.value_or(Vector3{});
  const std::vector<float> n = Numbers(*v, 3);
  if (n.empty()) Fault(key, "an array of 3 numbers");
  return n.size() == 3 ? Vector3{n[0], n[1], n[2]} : Vector3{};
}

float LayoutReader::Size(const char* key) {
  const float v = Number(key);
  if (ok_ && !(v > 0.0f)) Fault(key, "a length above 0");
  return v;
}

Vector3 LayoutReader::Extent(const char* key, std::optional<Vector3> fallback) {
  const Vector3 v = Point(key, fallback);
  // The fallback is tested too, so one with a zero side would fail the entry.
  if (ok_ && !(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) Fault(key, "3 lengths above 0");
  return v;
}

// One bad point drops the whole list and fails the entry, while a missing key or an empty array
// gives no points and no fault.
std::vector<Vector3> LayoutReader::Points(const char* key) {
  const json* v = Field(key, true);
  std::vector<Vector3> out;
  if (!v) return out;
  if (!v->is_array()) {
    Fault(key, "an array of points");
    return out;
  }
  for (const json& item : *v) {
    const std::vector<float> n = Numbers(item, 3);
    if (n.empty()) {
      Fault(key, "an array of points of 3 numbers");
      return {};
    }
    out.push_back({n[0], n[1], n[2]});
  }
  return out;
}

void LayoutReader::Fault(std::string_view key, std::string_view expected) {
  if (!ok_) return;
  ok_ = false;
  std::string at = where_;
  // The dot is added only between two non-empty parts: "roads[2]" and "width" give
  // "roads[2].width", while a fault on the root gives just "roads".
  if (!at.empty() && !key.empty()) at += ".";
  at += key;
  engine::Debug::LogError(std::string(what_) + " \"" + path_ + "\": " + at + ": expected " + std::string(expected) +
                          "; left out");
}

const json* LayoutReader::Field(const char* key, bool optional) {
  if (!ok_) return nullptr;
  const auto it = entry_.find(key);
  if (it != entry_.end()) return &*it;
  if (!optional) Fault(key, "a value");
  return nullptr;
}

std::vector<float> LayoutReader::Numbers(const json& v, std::size_t count) {
  std::vector<float> out;
  if (v.is_array() && v.size() == count)
    for (const json& item : v)
      if (const engine::JsonField<float> f = engine::ReadJsonField<float>(item)) out.push_back(*f.value);
  // All or nothing: [1, "x", 3] yields two numbers of three and is cleared, so callers may index
  // the result once it isn't empty.
  if (out.size() != count) out.clear();
  return out;
}
