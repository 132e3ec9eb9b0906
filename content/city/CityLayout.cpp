/*
 * Reads a city's JSON asset into a CityLayout. Load first insists on a JSON object with a readable
 * ground and gives up without them; after that it fills one list after another, each through
 * Entries with a small lambda that turns one entry into a struct. Problems are logged under the
 * same "City" label and the asset's path. A missing start point is logged too, but the city is
 * still returned.
 */
#include "content/city/CityLayout.hpp"

#include <nlohmann/json.hpp>

#include "content/LayoutReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"

namespace {

using nlohmann::json;
constexpr std::string_view kWhat = "City";

// Fixes the label for this file, so each call gives only the key, the path and how to read one
// entry.
template <class T, class Read>
std::vector<T> Entries(const json& root, const char* key, const std::string& path, Read read) {
  return LayoutEntries<T>(root, key, kWhat, path, read);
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

  LayoutReader top(root, "city", kWhat, path);
  // The struct's own default is passed as the fallback value.
  city.kerbHeight = top.Number("kerbHeight", city.kerbHeight);
  // Checked before indexing, because operator[] on a const json object must not be given a missing
  // key.
  if (!root.contains("ground")) {
    engine::Debug::LogError("City \"" + path + "\": no ground");
    return std::nullopt;
  }
  LayoutReader ground(root["ground"], "ground", kWhat, path);
  city.ground = {ground.Point("center"), ground.Place("size")};
  // Without a ground there is no height to build on, so the whole load fails here.
  if (!ground.ok()) return std::nullopt;

  city.roads = Entries<Road>(root, "roads", path, [](LayoutReader& r) {
    return Road{r.Place("from"), r.Place("to"), r.Size("width")};
  });
  city.blocks = Entries<Block>(root, "blocks", path, [](LayoutReader& r) { return Block{r.Place("min"), r.Place("max")}; });
  city.buildings = Entries<Building>(root, "buildings", path, [](LayoutReader& r) {
    // The centre is a flat map place, while the size has three parts, height included.
    return Building{r.Place("center"), r.Point("size"), r.Number("yaw", 0.0f)};
  });
  city.ramps = Entries<Ramp>(root, "ramps", path, [](LayoutReader& r) {
    const Pose pose = r.Pose();
    return Ramp{pose, r.Size("length"), r.Size("width"), r.Size("height")};
  });
  city.resetPoints = Entries<Pose>(root, "resetPoints", path, [](LayoutReader& r) { return r.Pose(); });
  city.questZones = Entries<QuestZone>(root, "questZones", path, [](LayoutReader& r) {
    return QuestZone{r.Text("stageID"), r.Point("center"), r.Point("size"), r.Number("timeAccept", 5.0f)};
  });
  // Shared by jump ramps and speed cameras, which have the same shape in the data. The path is
  // captured by reference, which is fine as the lambda is used only inside Load.
  const auto challenge = [&path](LayoutReader& r) {
    Challenge out{r.Text("id"), r.Point("center"), r.Extent("size"), {}};
    // A nested list, read from this challenge's own entry and not from the root.
    out.levels = Entries<ChallengeLevel>(r.entry(), "levels", path, [](LayoutReader& level) {
      return ChallengeLevel{level.Number("target"), level.Text("rewardID")};
    });
    // Raised on the challenge's reader, since the fault belongs to the challenge and not to a
    // single level.
    if (out.levels.empty()) r.Fault("levels", "at least one level");
    return out;
  };
  city.jumpRamps = Entries<Challenge>(root, "jumpRamps", path, challenge);
  city.speedCameras = Entries<Challenge>(root, "speedCameras", path, challenge);
  city.miniMissionZones = Entries<MiniMissionZone>(root, "miniMissionZones", path, [](LayoutReader& r) {
    return MiniMissionZone{r.Text("mode"), r.Point("center"), r.Extent("size")};
  });
  city.garagePoints = Entries<GaragePoint>(root, "garagePoints", path, [](LayoutReader& r) {
    return GaragePoint{r.Point("center"), r.Extent("size"), r.Number("timeAccept", 5.0f)};
  });
  city.props = CityProps::Read(root, path);  // physics props
  // ---- car modifiers ----
  city.carModifiers = Entries<CarModifier>(root, "carModifiers", path, [](LayoutReader& r) {
    CarModifier out{r.Text("kind"), r.Pose(), r.Extent("size"), std::nullopt};
    // An absent value stays empty, so it can be told apart from a value of 0.
    if (r.has("value")) out.value = r.Number("value");
    return out;
  });
  // ---- end car modifiers ----
  city.trafficLights =
      Entries<engine::Vector2>(root, "trafficLights", path, [](LayoutReader& r) { return r.Place("at"); });
  if (root.contains("startPoint")) {
    LayoutReader start(root["startPoint"], "startPoint", kWhat, path);
    const Pose pose = start.Pose();
    // A start point that cannot be read leaves the field at its default, and loading goes on.
    if (start.ok()) city.startPoint = pose;
  } else {
    engine::Debug::LogError("City \"" + path + "\": no startPoint");
  }
  return city;
}
