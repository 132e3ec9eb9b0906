#include "content/maps/MissionMap.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "cars/WayPointContainer.hpp"
#include "content/LayoutReader.hpp"
#include "content/LevelShapes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/Checkpoint.hpp"
#include "gameplay/CheckpointList.hpp"
#include "gameplay/QuestMap.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;
using Shapes = LevelShapes;

constexpr std::string_view kWhat = "Mission map";

// What every kind's builder is handed: the entry, the map being built and where its objects go.
struct MapBuild {
  QuestMap& map;
  Transform* objects;
  const std::string& path;
};

Transform* Point(const std::string& name, const LayoutPose& pose, Transform* parent) {
  return Shapes::Part(name, parent, pose.position, pose.yaw)->transform();
}

void Ramp(LayoutReader& r, MapBuild& m) {
  const LayoutPose pose = r.Pose();
  const float length = r.Size("length"), width = r.Size("width"), height = r.Size("height");
  if (!r.ok()) return;
  Shapes::Wedge(Shapes::Part("Ramp", m.objects, pose.position, pose.yaw), width, length, height);
}

void Box(LayoutReader& r, MapBuild& m) {
  const LayoutPose pose = r.Pose();
  const Vector3 size = r.Extent("size");
  if (!r.ok()) return;
  Shapes::Box(Shapes::Part("Box", m.objects, pose.position, pose.yaw), {0.0f, size.y * 0.5f, 0.0f}, size);
}

using KindBuilder = std::function<void(LayoutReader&, MapBuild&)>;

const std::map<std::string, KindBuilder, std::less<>>& Kinds() {
  static const std::map<std::string, KindBuilder, std::less<>> kinds = {
      {"ramp", &Ramp},
      {"box", &Box},
  };
  return kinds;
}

void Objects(const json& root, MapBuild& m) {
  LayoutEntries<bool>(root, "objects", kWhat, m.path, [&m](LayoutReader& r) {
    const std::string kind = r.Text("kind");
    if (!r.ok()) return false;
    const auto found = Kinds().find(kind);
    if (found == Kinds().end()) {
      r.Fault("kind", "a known kind of object");
      return false;
    }
    found->second(r, m);
    return r.ok();
  });
}

void Route(const json& root, MapBuild& m) {
  if (!root.contains("route")) return;
  LayoutReader r(root["route"], "route", kWhat, m.path);
  const bool loop = r.Flag("loop", false);
  const float width = r.Number("width", 10.0f);
  const std::vector<Vector3> points = r.Points("points");
  if (r.ok() && points.size() < 2) r.Fault("points", "2 points or more");
  if (!r.ok()) return;
  GameObject* go = GameObject::Create(MissionMap::kRouteName, m.map.transform());
  auto* route = go->AddComponent<WayPointContainer>();
  route->isLoopPath = loop;
  route->landSize = width;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t next = i + 1 < points.size() ? i + 1 : (loop ? 0 : i);
    const Vector3 heading = next != i ? points[next] - points[i] : points[i] - points[i - 1];
    GameObject::Create("p", go->transform())
        ->transform()
        ->SetPositionAndRotation(points[i], engine::Quaternion::LookRotation(heading));
  }
  route->GetChildrentWayPoints();
  route->ConvertToNewWaypoint();
  m.map.WayPoint = route;
}

// One gate: a trigger volume standing on the ground, with a renderer child the list shows and hides.
Checkpoint* Gate(const LayoutPose& pose, Vector3 size, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Checkpoint " + std::to_string(index), parent, pose.position, pose.yaw);
  Shapes::Box(go, {0.0f, size.y * 0.5f, 0.0f}, size)->set_isTrigger(true);
  GameObject::Create("Gate", go->transform())->AddComponent<engine::MeshRenderer>();
  auto* checkpoint = go->AddComponent<Checkpoint>();
  checkpoint->index = index;
  return checkpoint;
}

void Checkpoints(const json& root, MapBuild& m) {
  if (!root.contains("checkpoints")) return;
  LayoutReader r(root["checkpoints"], "checkpoints", kWhat, m.path);
  const bool loop = r.Flag("loop", false);
  const Vector3 size = r.Extent("size", Vector3{16.0f, 5.0f, 2.0f});
  if (!r.ok()) return;
  const std::vector<LayoutPose> gates =
      LayoutEntries<LayoutPose>(r.entry(), "gates", kWhat, m.path, [](LayoutReader& g) { return g.Pose(); });
  if (gates.empty()) return;

  GameObject* go = GameObject::Create(MissionMap::kCheckpointsName, m.map.transform());
  auto* list = go->AddComponent<CheckpointList>();
  for (std::size_t i = 0; i < gates.size(); ++i)
    list->checkpoints.emplace_back(Gate(gates[i], size, static_cast<int>(i), go->transform()));
  list->count = static_cast<int>(gates.size());
  for (std::size_t i = 0; i < gates.size(); ++i) {
    Checkpoint* gate = list->checkpoints[i].get();
    gate->total = list->count;
    if (i + 1 < gates.size()) gate->next = list->checkpoints[i + 1].get();
  }
  if (loop) list->checkpoints.back()->next = list->checkpoints.front().get();
  m.map.checkpointList = list;
  m.map.highlightPoint = GameObject::Create(MissionMap::kHighlightName, m.map.transform())->transform();
}

void Poses(const json& root, const char* key, const char* name, std::vector<engine::Ref<Transform>>& out,
           MapBuild& m) {
  const std::vector<LayoutPose> poses =
      LayoutEntries<LayoutPose>(root, key, kWhat, m.path, [](LayoutReader& r) { return r.Pose(); });
  for (std::size_t i = 0; i < poses.size(); ++i)
    out.emplace_back(Point(std::string(name) + " " + std::to_string(i), poses[i], m.map.transform()));
}

}  // namespace

const std::vector<std::string>& MissionMap::Levels() {
  static const std::vector<std::string> levels = {"trial_01", "trial_02", "megaramp_01", "parking_01", "jumpcrash_01", "race_01"};
  return levels;
}

GameObject* MissionMap::Build(const std::string& levelId, Transform* parent) {
  const std::string path = kFolder + levelId;
  const engine::JsonAsset* asset = engine::Resources::Load<engine::JsonAsset>(path);
  if (!asset || !asset->isValid() || !asset->json().is_object()) {
    engine::Debug::LogError(std::string(kWhat) + " \"" + path + "\": no such data asset, or not a JSON object");
    return nullptr;
  }
  const json& root = asset->json();
  GameObject* go = GameObject::Create(levelId, parent);
  auto* map = go->AddComponent<QuestMap>();
  MapBuild build{*map, GameObject::Create("Objects", go->transform())->transform(), path};

  LayoutReader top(root, "map", kWhat, path);
  map->lapCount = top.Whole("lapCount", 1);
  const Vector3 target = top.Point("target", Vector3{});
  if (top.ok() && root.contains("target")) map->targetQuestPoint = Point(kTargetName, {target, 0.0f}, go->transform());
  Poses(root, "startPositions", kStartName, map->startPositions, build);
  Poses(root, "resetPoints", kResetName, map->resetPoints, build);
  Route(root, build);
  Checkpoints(root, build);
  Objects(root, build);
  return go;
}

void MissionMap::Register() {
  for (const std::string& level : Levels())
    engine::Resources::RegisterPrefab(level, [level](Transform* parent) { return Build(level, parent); });
}
