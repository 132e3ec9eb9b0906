#pragma once
// Reads the entries of a layout data asset (a city, a mission map): each entry's fields by type, the
// first fault logged with the asset and where it lies ("<what> "<path>": roads[2].width: expected a
// length above 0; left out"), after which the entry reads as failed and its owner leaves it out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.hpp"

// A place on the ground and a heading: degrees of yaw, 0 facing +z.
struct LayoutPose {
  engine::Vector3 position;
  float yaw = 0.0f;
};

class LayoutReader {
 public:
  // `what` names the kind of asset in the log lines ("City", "Mission map").
  LayoutReader(const nlohmann::json& entry, std::string where, std::string_view what, const std::string& path);

  bool ok() const { return ok_; }
  bool has(const char* key) const { return entry_.is_object() && entry_.contains(key); }

  float Number(const char* key, std::optional<float> fallback = std::nullopt);
  int Whole(const char* key, std::optional<int> fallback = std::nullopt);
  bool Flag(const char* key, bool fallback);
  std::string Text(const char* key, std::optional<std::string> fallback = std::nullopt);
  engine::Vector2 Place(const char* key);
  engine::Vector3 Point(const char* key, std::optional<engine::Vector3> fallback = std::nullopt);
  LayoutPose Pose() { return {Point("position"), Number("yaw", 0.0f)}; }
  // A length that must be above 0.
  float Size(const char* key);
  // Three lengths above 0.
  engine::Vector3 Extent(const char* key, std::optional<engine::Vector3> fallback = std::nullopt);
  // Every entry of the array under `key` read as points; a missing key gives none.
  std::vector<engine::Vector3> Points(const char* key);
  // Marks the entry failed with a fault of the caller's own.
  void Fault(std::string_view key, std::string_view expected);

  const nlohmann::json& entry() const { return entry_; }

 private:
  const nlohmann::json* Field(const char* key, bool optional);
  std::vector<float> Numbers(const nlohmann::json& v, std::size_t count);

  const nlohmann::json& entry_;
  std::string where_;
  std::string_view what_;
  const std::string& path_;
  bool ok_ = true;
};

// Every entry of the array under `key` of `root` that reads without a fault, each read by `read`.
template <class T, class Read>
std::vector<T> LayoutEntries(const nlohmann::json& root, const char* key, std::string_view what,
                             const std::string& path, Read read) {
  std::vector<T> out;
  const auto it = root.find(key);
  if (it == root.end()) return out;
  if (!it->is_array()) {
    LayoutReader(root, "", what, path).Fault(key, "an array");
    return out;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    LayoutReader r((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", what, path);
    T entry = read(r);
    if (r.ok()) out.push_back(std::move(entry));
  }
  return out;
}
