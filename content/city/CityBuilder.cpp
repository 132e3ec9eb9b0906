/*
 * Turns a loaded CityLayout into a tree of game objects, one group for each kind of thing. The
 * small helpers above Build each make one object and give it what that kind needs: a collider, a
 * navigation source, or both. Flat map positions are placed at the ground's height, while ramps
 * and zones carry a height of their own. Build runs the helpers first and bakes the navigation
 * mesh last, because the bake takes in only what is already loaded.
 */
#include "content/city/CityBuilder.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelShapes.hpp"
#include "content/city/CityChallenges.hpp"
#include "content/city/CityLayout.hpp"
#include "content/city/CityPropsBuilder.hpp"
#include "content/city/CityModifiers.hpp"  // car modifiers
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "gameplay/QuestZone.hpp"

namespace {

using engine::GameObject;
using engine::NavMeshSource;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kRoadArea = "Road";
constexpr const char* kBlockedArea = "Not Walkable";

using Shapes = LevelShapes;

// The upward face of an x-by-z rectangle centred on the object, at height y.
void TopFace(NavMeshSource* source, float x, float z, float y) {
  // The corners run clockwise seen from above, with x to the right and z up; the opposite order
  // would turn the face downward.
  const float hx = x * 0.5f, hz = z * 0.5f;
  source->AddQuad({-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz});
}

NavMeshSource* Source(GameObject* go, const char* area = "Walkable") {
  auto* source = go->AddComponent<NavMeshSource>();
  source->set_area(area);
  return source;
}

void Ground(const CityLayout::Ground& ground, Transform* parent) {
  GameObject* go = Shapes::Part("Ground", parent, ground.center);
  // The box is 1 m thick and sunk by half of that, so its top lies exactly at the object's own
  // height, where the navigation face is.
  Shapes::Box(go, {0.0f, -0.5f, 0.0f}, {ground.size.x, 1.0f, ground.size.y});
  TopFace(Source(go), ground.size.x, ground.size.y, 0.0f);
}

void Road(const CityLayout::Road& road, int index, Transform* parent, float groundY) {
  const Vector2 along = road.to - road.from;
  const Vector2 middle = (road.from + road.to) * 0.5f;
  // The layout's y is the world's z, and yaw is measured from +z: a road running along +x, such as
  // (10, 0), gets 90 degrees. The object's z axis then follows the road, which is why the length
  // is passed as z below.
  const float yaw = std::atan2(along.x, along.y) * engine::Mathf::Rad2Deg;
  GameObject* go = Shapes::Part("Road " + std::to_string(index), parent, {middle.x, groundY, middle.y}, yaw);
  // A road gets no collider, so cars roll on the ground box. The small lift keeps its face from
  // coinciding with the ground's.
  TopFace(Source(go, kRoadArea), road.width, along.magnitude(), CityBuilder::kRoadLift);
}

void Block(const CityLayout::Block& block, int index, Transform* parent, float groundY, float kerb) {
  const Vector2 size = block.max - block.min;
  const Vector2 middle = (block.min + block.max) * 0.5f;
  GameObject* go = Shapes::Part("Block " + std::to_string(index), parent, {middle.x, groundY, middle.y});
  // The absolute sizes let min and max come in either order. With a kerb of 0.2 the box is centred
  // at 0.1 and its top is at 0.2, the height of the walkable face.
  Shapes::Box(go, {0.0f, kerb * 0.5f, 0.0f}, {std::fabs(size.x), kerb, std::fabs(size.y)});
  TopFace(Source(go), std::fabs(size.x), std::fabs(size.y), kerb);
}

void Building(const CityLayout::Building& building, int index, Transform* parent, float groundY) {
  GameObject* go =
      Shapes::Part("Building " + std::to_string(index), parent, {building.center.x, groundY, building.center.y}, building.yaw);
  // The object's origin is at the foot of the building, so the centre is half the height up: 10
  // for a building 20 high.
  const Vector3 center{0.0f, building.size.y * 0.5f, 0.0f};
  Shapes::Box(go, center, building.size);
  Source(go, kBlockedArea)->AddBox(center, building.size);
}

// A wedge rising along +z from the ground at its front edge to `height` at its back edge.
void Ramp(const CityLayout::Ramp& ramp, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Ramp " + std::to_string(index), parent, ramp.pose.position, ramp.pose.yaw);
  Shapes::Wedge(go, ramp.width, ramp.length, ramp.height);
  // The blocked volume is the full box around the wedge, so paths go around a ramp instead of over
  // it.
  Source(go, kBlockedArea)->AddBox({0.0f, ramp.height * 0.5f, 0.0f}, {ramp.width, ramp.height, ramp.length});
}

void Zone(const CityLayout::QuestZone& zone, Transform* parent) {
  GameObject* go = Shapes::Part("Quest Zone " + zone.stageID, parent, zone.center);
  // Unlike a building, the trigger is centred on its position: a height of 4 reaches 2 above and 2
  // below.
  Shapes::Box(go, Vector3::zero(), zone.size)->set_isTrigger(true);
  auto* quest = go->AddComponent<QuestZone>();
  quest->stageID = zone.stageID;
  quest->timeAccept = zone.timeAccept;
}

Transform* Group(const char* name, Transform* parent) { return GameObject::Create(name, parent)->transform(); }

}  // namespace

GameObject* CityBuilder::Build(const CityLayout& city, Transform* parent) {
  GameObject* root = GameObject::Create(kRootName, parent);
  Transform* at = root->transform();
  const float groundY = city.ground.center.y;
  Ground(city.ground, at);
  Transform* roads = Group("Roads", at);
  for (std::size_t i = 0; i < city.roads.size(); ++i) Road(city.roads[i], static_cast<int>(i), roads, groundY);
  Transform* blocks = Group("Blocks", at);
  for (std::size_t i = 0; i < city.blocks.size(); ++i)
    Block(city.blocks[i], static_cast<int>(i), blocks, groundY, city.kerbHeight);
  Transform* buildings = Group("Buildings", at);
  for (std::size_t i = 0; i < city.buildings.size(); ++i)
    Building(city.buildings[i], static_cast<int>(i), buildings, groundY);
  Transform* ramps = Group("Ramps", at);
  for (std::size_t i = 0; i < city.ramps.size(); ++i) Ramp(city.ramps[i], static_cast<int>(i), ramps);
  Transform* zones = Group(kZonesName, at);
  for (const CityLayout::QuestZone& zone : city.questZones) Zone(zone, zones);
  // Challenges go under the zones group, so that group has to exist by now.
  CityChallenges::Build(city, zones);
  CityPropsBuilder::Build(city.props, at);  // physics props
  CityModifiers::Build(city, at);  // car modifiers

  // Keep this last: sources added after the bake would be missing from the mesh.
  GameObject::Create(kNavigationName, at)->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
  return root;
}
