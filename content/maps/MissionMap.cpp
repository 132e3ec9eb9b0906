/*
 * Turns a level's JSON asset into a tree of game objects under a QuestMap. Build loads the asset,
 * makes the root, then passes the JSON to one section reader after another (poses, route,
 * checkpoints, objects), which share a MapBuild and fill in the map's fields. Object builders read
 * all their fields through a LayoutReader, give up if it is not ok, and only then create anything,
 * so a bad entry leaves no half-made object. Register wraps Build in one prefab callback per
 * level.
 */
#include "content/maps/MissionMap.hpp"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "cars/WayPointContainer.hpp"
#include "content/LayoutReader.hpp"
#include "content/LevelShapes.hpp"
#include "data/EnumNames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/Checkpoint.hpp"
#include "gameplay/CheckpointList.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/level/ColliderInsideChecker.hpp"
#include "gameplay/level/GameCompleteZone.hpp"
#include "gameplay/level/GameOverZone.hpp"
#include "gameplay/level/JumpResultTrigger.hpp"
#include "gameplay/level/QuestTargetPointCollect.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;
using Shapes = LevelShapes;

// Names the subject in log lines; it goes with the asset path to every LayoutReader and
// LayoutEntries call.
constexpr std::string_view kWhat = "Mission map";
// Both the key ParkingBay looks up and the one it registers under; the two must stay the same for
// later bays to find the material.
constexpr const char* kBayMaterial = "maps/ParkingBay";

// What every part of a build is handed: the map being built, where its level objects go and the
// asset path for log lines.
struct MapBuild {
  QuestMap& map;
  Transform* objects;
  // A reference to a local of Build, like `map`, so a MapBuild must not be kept beyond that call.
  const std::string& path;
};

// Makes a named marker for a start position, reset point or target; the callers keep just its
// transform.
Transform* Point(const std::string& name, const LayoutPose& pose, Transform* parent) {
  return Shapes::Part(name, parent, pose.position, pose.yaw)->transform();
}

// A missing or empty name quietly gives `fallback`. An unknown name faults the reader, so the
// caller's ok() check drops the whole object and the value returned here goes unused.
ContactObject::ContactTarget Target(LayoutReader& r, ContactObject::ContactTarget fallback) {
  const std::string name = r.Text("contactTarget", "");
  if (name.empty()) return fallback;
  if (name == "All") return ContactObject::ContactTarget::All;
  if (name == "Player") return ContactObject::ContactTarget::Player;
  if (name == "Bot") return ContactObject::ContactTarget::Bot;
  r.Fault("contactTarget", "All, Player or Bot");
  return fallback;
}

// Follows the same rule as Target. The key is a parameter because the kinds name the field
// differently: "questType" for a target point, "checkingType" for a jump result.
GameMode Mode(LayoutReader& r, const char* key, GameMode fallback) {
  const std::string name = r.Text(key, "");
  if (name.empty()) return fallback;
  if (const std::optional<GameMode> mode = ParseGameMode(name)) return *mode;
  r.Fault(key, "the name of a game mode");
  return fallback;
}

// Where a trigger volume stands (its bottom's middle on the ground) and its size.
struct VolumePlace {
  LayoutPose pose;
  Vector3 size;
};

// Braced initialisers run left to right, so the pose is read before the size.
VolumePlace ReadVolume(LayoutReader& r) { return {r.Pose(), r.Extent("size")}; }

GameObject* Volume(const char* name, const VolumePlace& place, Transform* parent) {
  GameObject* go = Shapes::Part(name, parent, place.pose.position, place.pose.yaw);
  // The pose marks the bottom, so the box's centre is raised by half its height: a volume 5 m high
  // is centred at 2.5 and spans 0 to 5 above the ground. As a trigger it reports contact without
  // blocking the car.
  Shapes::Box(go, {0.0f, place.size.y * 0.5f, 0.0f}, place.size)->set_isTrigger(true);
  return go;
}

// A pad that completes the mission once the player's car has stood on it for `delayToComplete`
// seconds; leaving it (a bounce) starts the wait again.
void CompleteZone(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  const float delay = r.Number("delayToComplete", 1.5f);
  const bool exits = r.Flag("useContactExit", true);
  const ContactObject::ContactTarget target = Target(r, ContactObject::ContactTarget::Player);
  if (!r.ok()) return;
  auto* zone = Volume("Game Complete Zone", place, m.objects)->AddComponent<GameCompleteZone>();
  zone->delayToComplete = delay;
  zone->useContactExit = exits;
  zone->contactTarget = target;
}

// Needs no delay or exit setting, unlike the complete zone: the target is all it reads beyond its
// place.
void OverZone(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  const ContactObject::ContactTarget target = Target(r, ContactObject::ContactTarget::Player);
  if (!r.ok()) return;
  Volume("Game Over Zone", place, m.objects)->AddComponent<GameOverZone>()->contactTarget = target;
}

// A parking bay: the car parks facing along the bay's yaw. Bays are tested against world-aligned
// boxes, so keep their yaw a multiple of 90 degrees.
void ParkingBay(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  const float parkingTime = r.Number("parkingTime", 3.0f);
  if (!r.ok()) return;
  GameObject* go = Volume("Parking Bay", place, m.objects);
  auto* bay = go->AddComponent<ColliderInsideChecker>();
  // The countdown starts full: with the default, both hold 3 seconds.
  bay->parkingTime = bay->timeLeft = parkingTime;
  engine::Material* material = engine::Resources::Load<engine::Material>(kBayMaterial);
  // The first bay to find no material registers one, and later bays load that entry. The bay
  // component has to exist by now, because the material's colour property is named by its
  // materialColorName.
  if (!material)
    material = engine::Resources::Register(
        kBayMaterial, std::make_unique<engine::Material>("ParkingBay", "Particles/Additive",
                                                          std::vector<std::string>{bay->materialColorName}));
  bay->material = material;
  // The sign's place is the bay's position raised by the full height of the volume: a bay at y 0
  // that is 2 m high gives y 2.
  const Vector3 above = place.pose.position + Vector3{0.0f, place.size.y, 0.0f};
  GameObject* sign = Shapes::Part("Parking Sign", go->transform(), above);
  sign->AddComponent<engine::MeshRenderer>();
  bay->parkingSign = sign;
}

// A point collected by flying or driving through it.
void TargetPoint(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  const GameMode mode = Mode(r, "questType", GameMode::JumpCrash);
  const int point = r.Whole("point", 1);
  const bool summary = r.Flag("isSummeryQuest", false);
  if (!r.ok()) return;
  auto* collect = Volume("Target Point", place, m.objects)->AddComponent<QuestTargetPointCollect>();
  collect->questType = mode;
  collect->point = point;
  collect->isSummeryQuest = summary;
}

// The landing of a jump: a contact on the volume hands the car to the jump's result.
void JumpResult(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  const GameMode mode = Mode(r, "checkingType", GameMode::JumpCrash);
  const float delay = r.Number("delayToComplete", 1.5f);
  const ContactObject::ContactTarget target = Target(r, ContactObject::ContactTarget::Player);
  if (!r.ok()) return;
  GameObject* go = Volume("Jump Result", place, m.objects);
  auto* result = go->AddComponent<JumpResultTrigger>();
  result->checkingType = mode;
  result->delayToComplete = delay;
  // Two components share the work: the ContactObject holds the target setting and raises
  // onContact, and the JumpResultTrigger receives it. The trigger is added first because Bind
  // needs its pointer; both sit on one object, so neither is left without the other when that
  // object goes.
  auto* landing = go->AddComponent<ContactObject>();
  landing->contactTarget = target;
  landing->onContact.Bind(result, &JumpResultTrigger::Contact);
}

void Ramp(LayoutReader& r, MapBuild& m) {
  const LayoutPose pose = r.Pose();
  const float length = r.Size("length"), width = r.Size("width"), height = r.Size("height");
  if (!r.ok()) return;
  // Wedge takes the width before the length, the reverse of the order in which they are read
  // above; swapping them would turn a long ramp into a wide one.
  Shapes::Wedge(Shapes::Part("Ramp", m.objects, pose.position, pose.yaw), width, length, height);
}

// Has the same fields and the same raised centre as a trigger volume, but the collider is not made
// a trigger, so cars hit it.
void Box(LayoutReader& r, MapBuild& m) {
  const VolumePlace place = ReadVolume(r);
  if (!r.ok()) return;
  GameObject* go = Shapes::Part("Box", m.objects, place.pose.position, place.pose.yaw);
  Shapes::Box(go, {0.0f, place.size.y * 0.5f, 0.0f}, place.size);
}

using KindBuilder = std::function<void(LayoutReader&, MapBuild&)>;

// Built on the first call and shared after that. A new kind needs a function of the KindBuilder
// signature and a row here. The keys are the words the assets use, so renaming one makes existing
// entries fail the lookup in Objects.
const std::map<std::string, KindBuilder, std::less<>>& Kinds() {
  static const std::map<std::string, KindBuilder, std::less<>> kinds = {
      {"ramp", &Ramp},
      {"box", &Box},
      {"gameCompleteZone", &CompleteZone},
      {"gameOverZone", &OverZone},
      {"parkingBay", &ParkingBay},
      {"targetPoint", &TargetPoint},
      {"jumpResult", &JumpResult},
  };
  return kinds;
}

void Objects(const json& root, MapBuild& m) {
  // The callback creates the objects as it goes, so the list of bools that comes back is dropped.
  LayoutEntries<bool>(root, "objects", kWhat, m.path, [&m](LayoutReader& r) {
    const std::string kind = r.Text("kind");
    // Stops here when the kind could not be read, so that one mistake is not reported a second
    // time as an unknown kind.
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
  // The check must come before the indexing: operator[] on a const json with a missing key is
  // undefined behaviour.
  if (!root.contains("route")) return;
  LayoutReader r(root["route"], "route", kWhat, m.path);
  const bool loop = r.Flag("loop", false);
  const float width = r.Number("width", 10.0f);
  const std::vector<Vector3> points = r.Points("points");
  // Checked only when the points were read, to avoid a second complaint about the same field. The
  // minimum of two also keeps `points[i - 1]` below in range.
  if (r.ok() && points.size() < 2) r.Fault("points", "2 points or more");
  if (!r.ok()) return;
  GameObject* go = GameObject::Create(MissionMap::kRouteName, m.map.transform());
  auto* route = go->AddComponent<WayPointContainer>();
  route->isLoopPath = loop;
  route->landSize = width;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Each point faces the next one. With four points, the last (i = 3) faces point 0 on a loop;
    // on an open route next stays 3, which marks it as the end.
    const std::size_t next = i + 1 < points.size() ? i + 1 : (loop ? 0 : i);
    // The end of an open route has no next point, so it keeps the heading of the segment that led
    // to it, here from point 2 to point 3.
    const Vector3 heading = next != i ? points[next] - points[i] : points[i] - points[i - 1];
    GameObject::Create("p", go->transform())
        ->transform()
        ->SetPositionAndRotation(points[i], engine::Quaternion::LookRotation(heading));
  }
  // The container gathers its children first and converts them second, so both calls wait until
  // every point stands and the loop flag and width are set.
  route->GetChildrentWayPoints();
  route->ConvertToNewWaypoint();
  m.map.WayPoint = route;
}

// One gate: a trigger volume standing on the ground whose contact collects it, with a renderer
// child the list shows and hides.
Checkpoint* Gate(const LayoutPose& pose, Vector3 size, ContactObject::ContactTarget target, int index,
                 Transform* parent) {
  // Numbering starts at 0, so the first gate is "Checkpoint 0", matching its index field.
  const std::string name = "Checkpoint " + std::to_string(index);
  GameObject* go = Volume(name.c_str(), {pose, size}, parent);
  GameObject::Create("Gate", go->transform())->AddComponent<engine::MeshRenderer>();
  auto* checkpoint = go->AddComponent<Checkpoint>();
  checkpoint->index = index;
  auto* contact = go->AddComponent<ContactObject>();
  contact->id = ContactObject::ContactObjectID::CheckPoint;
  contact->contactTarget = target;
  // The checkpoint is added before this, as Bind needs its pointer.
  contact->onContact.Bind(checkpoint, &Checkpoint::CollectCheckpoint);
  return checkpoint;
}

void Checkpoints(const json& root, MapBuild& m) {
  if (!root.contains("checkpoints")) return;
  LayoutReader r(root["checkpoints"], "checkpoints", kWhat, m.path);
  const bool loop = r.Flag("loop", false);
  // One size and one target serve all the gates; a gate's own entry gives just its pose.
  const Vector3 size = r.Extent("size", Vector3{16.0f, 5.0f, 2.0f});
  const ContactObject::ContactTarget target = Target(r, ContactObject::ContactTarget::Player);
  if (!r.ok()) return;
  const std::vector<LayoutPose> gates =
      LayoutEntries<LayoutPose>(r.entry(), "gates", kWhat, m.path, [](LayoutReader& g) { return g.Pose(); });
  // With no gates nothing is created, and the map's checkpointList and highlightPoint are left
  // untouched.
  if (gates.empty()) return;

  GameObject* go = GameObject::Create(MissionMap::kCheckpointsName, m.map.transform());
  auto* list = go->AddComponent<CheckpointList>();
  for (std::size_t i = 0; i < gates.size(); ++i)
    list->checkpoints.emplace_back(Gate(gates[i], size, target, static_cast<int>(i), go->transform()));
  list->count = static_cast<int>(gates.size());
  // A second pass, because a gate's next does not exist yet while the first pass is creating it.
  // With three gates each gets total 3, gate 0 leads to 1 and 1 to 2, and gate 2 is given no next
  // unless the loop is closed below.
  for (std::size_t i = 0; i < gates.size(); ++i) {
    Checkpoint* gate = list->checkpoints[i].get();
    gate->total = list->count;
    if (i + 1 < gates.size()) gate->next = list->checkpoints[i + 1].get();
  }
  // A single looped gate becomes its own next.
  if (loop) list->checkpoints.back()->next = list->checkpoints.front().get();
  m.map.checkpointList = list;
  m.map.highlightPoint = GameObject::Create(MissionMap::kHighlightName, m.map.transform())->transform();
}

void Poses(const json& root, const char* key, const char* name, std::vector<engine::Ref<Transform>>& out,
           MapBuild& m) {
  const std::vector<LayoutPose> poses =
      LayoutEntries<LayoutPose>(root, key, kWhat, m.path, [](LayoutReader& r) { return r.Pose(); });
  // The number is the index among the poses read, from 0, as in "Start Position 0". The markers
  // hang from the map's root, not from "Objects".
  for (std::size_t i = 0; i < poses.size(); ++i)
    out.emplace_back(Point(std::string(name) + " " + std::to_string(i), poses[i], m.map.transform()));
}

}  // namespace

// Register walks this list, so a level left out gets no prefab even if its asset exists; Build
// itself does not consult it.
const std::vector<std::string>& MissionMap::Levels() {
  static const std::vector<std::string> levels = {"trial_01",   "trial_02",     "megaramp_01",
                                                  "parking_01", "jumpcrash_01", "race_01"};
  return levels;
}

GameObject* MissionMap::Build(const std::string& levelId, Transform* parent) {
  const std::string path = kFolder + levelId;
  const engine::JsonAsset* asset = engine::Resources::Load<engine::JsonAsset>(path);
  // The root must be an object because the section readers look up their fields by key.
  if (!asset || !asset->isValid() || !asset->json().is_object()) {
    engine::Debug::LogError(std::string(kWhat) + " \"" + path + "\": no such data asset, or not a JSON object");
    return nullptr;
  }
  const json& root = asset->json();
  GameObject* go = GameObject::Create(levelId, parent);
  auto* map = go->AddComponent<QuestMap>();
  // The level objects get a parent of their own, apart from the route, checkpoints and markers,
  // which go directly under the root.
  MapBuild build{*map, GameObject::Create("Objects", go->transform())->transform(), path};

  LayoutReader top(root, "map", kWhat, path);
  map->lapCount = top.Whole("lapCount", 1);
  const Vector3 target = top.Point("target", Vector3{});
  // The contains check tells a missing target from one given as [0, 0, 0], since both read as a
  // zero vector. The reader is shared with lapCount, so a fault there leaves out the target too.
  if (top.ok() && root.contains("target")) map->targetQuestPoint = Point(kTargetName, {target, 0.0f}, go->transform());
  Poses(root, "startPositions", kStartName, map->startPositions, build);
  Poses(root, "resetPoints", kResetName, map->resetPoints, build);
  Route(root, build);
  Checkpoints(root, build);
  Objects(root, build);
  return go;
}

// The callback captures its own copy of the level id, so it does not depend on the loop variable.
// The asset is read when the callback runs, not here.
void MissionMap::Register() {
  for (const std::string& level : Levels())
    engine::Resources::RegisterPrefab(level, [level](Transform* parent) { return Build(level, parent); });
}
