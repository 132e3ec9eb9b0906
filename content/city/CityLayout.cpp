#include "content/city/CityLayout.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/JsonField.hpp"
#include "engine/resources/Resources.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// Reads the fields of one entry; the first fault is logged with where it is, and the entry fails.
class EntryReader {
 public:
  EntryReader(const json& entry, std::string where, const std::string& path)
      : entry_(entry), where_(std::move(where)), path_(path) {
    if (!entry_.is_object()) Fault("", "an object");
  }

  bool ok() const { return ok_; }

  float Number(const char* key, std::optional<float> fallback = std::nullopt) {
    const json* v = Field(key, fallback.has_value());
    if (!v) return fallback.value_or(0.0f);
    const engine::JsonField<float> f = engine::ReadJsonField<float>(*v);
    if (!f) Fault(key, f.expected);
    return f.value.value_or(0.0f);
  }
  std::string Text(const char* key) {
    const json* v = Field(key, false);
    if (!v) return {};
    const engine::JsonField<std::string> f = engine::ReadJsonField<std::string>(*v);
    if (!f) Fault(key, f.expected);
    return f.value.value_or(std::string());
  }
  Vector2 Place(const char* key) {
    const std::vector<float> v = Numbers(key, 2);
    return v.size() == 2 ? Vector2{v[0], v[1]} : Vector2{};
  }
  Vector3 Point(const char* key) {
    const std::vector<float> v = Numbers(key, 3);
    return v.size() == 3 ? Vector3{v[0], v[1], v[2]} : Vector3{};
  }
  CityLayout::Pose Pose() { return {Point("position"), Number("yaw", 0.0f)}; }
  // A length that must be above 0.
  float Size(const char* key) {
    const float v = Number(key);
    if (ok_ && !(v > 0.0f)) Fault(key, "a length above 0");
    return v;
  }

 private:
  const json* Field(const char* key, bool optional) {
    if (!ok_) return nullptr;
    const auto it = entry_.find(key);
    if (it != entry_.end()) return &*it;
    if (!optional) Fault(key, "a value");
    return nullptr;
  }
  std::vector<float> Numbers(const char* key, std::size_t count) {
    const json* v = Field(key, false);
    if (!v) return {};
    std::vector<float> out;
    if (v->is_array() && v->size() == count)
      for (const json& item : *v)
        if (const engine::JsonField<float> f = engine::ReadJsonField<float>(item)) out.push_back(*f.value);
    if (out.size() != count) {
      Fault(key, count == 2 ? "an array of 2 numbers" : "an array of 3 numbers");
      return {};
    }
    return out;
  }
  void Fault(std::string_view key, std::string_view expected) {
    if (!ok_) return;
    ok_ = false;
    engine::Debug::LogError("City \"" + path_ + "\": " + where_ + (key.empty() ? "" : ".") + std::string(key) +
                            ": expected " + std::string(expected) + "; left out");
  }

  const json& entry_;
  std::string where_;
  const std::string& path_;
  bool ok_ = true;
};

// Every entry of the array under `key` that reads without a fault.
template <class T, class Read>
std::vector<T> Entries(const json& root, const char* key, const std::string& path, Read read) {
  std::vector<T> out;
  const auto it = root.find(key);
  if (it == root.end()) return out;
  if (!it->is_array()) {
    engine::Debug::LogError("City \"" + path + "\": " + key + ": expected an array; left out");
    return out;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    EntryReader r((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", path);
    T entry = read(r);
    if (r.ok()) out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::optional<CityLayout> CityLayout::Load(const std::string& path) {
  const engine::JsonAsset* asset = engine::Resources::Load<engine::JsonAsset>(path);
  if (!asset || !asset->isValid() || !asset->json().is_object()) {
    engine::Debug::LogError("City \"" + path + "\": no such data asset, or not a JSON object");
    return std::nullopt;
  }
  const json& root = asset->json();
  CityLayout city;

  EntryReader top(root, "city", path);
  city.kerbHeight = top.Number("kerbHeight", city.kerbHeight);
  if (!root.contains("ground")) {
    engine::Debug::LogError("City \"" + path + "\": no ground");
    return std::nullopt;
  }
  EntryReader ground(root["ground"], "ground", path);
  city.ground = {ground.Point("center"), ground.Place("size")};
  if (!ground.ok()) return std::nullopt;

  city.roads = Entries<Road>(root, "roads", path, [](EntryReader& r) {
    return Road{r.Place("from"), r.Place("to"), r.Size("width")};
  });
  city.blocks = Entries<Block>(root, "blocks", path, [](EntryReader& r) { return Block{r.Place("min"), r.Place("max")}; });
  city.buildings = Entries<Building>(root, "buildings", path, [](EntryReader& r) {
    return Building{r.Place("center"), r.Point("size"), r.Number("yaw", 0.0f)};
  });
  city.ramps = Entries<Ramp>(root, "ramps", path, [](EntryReader& r) {
    const Pose pose = r.Pose();
    return Ramp{pose, r.Size("length"), r.Size("width"), r.Size("height")};
  });
  city.resetPoints = Entries<Pose>(root, "resetPoints", path, [](EntryReader& r) { return r.Pose(); });
  city.questZones = Entries<QuestZone>(root, "questZones", path, [](EntryReader& r) {
    return QuestZone{r.Text("stageID"), r.Point("center"), r.Point("size"), r.Number("timeAccept", 5.0f)};
  });
  city.trafficLights =
      Entries<Vector2>(root, "trafficLights", path, [](EntryReader& r) { return r.Place("at"); });
  if (root.contains("startPoint")) {
    EntryReader start(root["startPoint"], "startPoint", path);
    const Pose pose = start.Pose();
    if (start.ok()) city.startPoint = pose;
  } else {
    engine::Debug::LogError("City \"" + path + "\": no startPoint");
  }
  return city;
}
