/*
 * Builds one numbered child per prop under a common group, kind by kind. Each builder makes the
 * colliders, puts what a blast should reach on the prop layer, copies the layout's numbers into a
 * level component, and then binds a player contact to it or runs its set-up. Order matters inside
 * the builders: a component that works on children or on a target is set up only after those
 * exist. The spawners share one crate template held by the resource registry.
 */
#include "content/city/CityPropsBuilder.hpp"

#include <string>

#include "content/LevelShapes.hpp"
#include "content/PhysicsLayers.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/level/BreakManager.hpp"
#include "gameplay/level/ContactObject.hpp"
#include "gameplay/level/ExplosionArea.hpp"
#include "gameplay/level/ObjectSpawner.hpp"
#include "gameplay/level/PlatformMoveTrigger.hpp"
#include "gameplay/level/TriggerActiveMultiRigid.hpp"
#include "gameplay/level/TriggerActiveRigid.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Shapes = LevelShapes;

// What a blast reaches: the cars and the props, not the streets and buildings.
constexpr int kBlastLayers = (1 << PhysicsLayers::kPlayer) | (1 << PhysicsLayers::kProp);

// A contact the player's car makes by running into the object's solid collider.
ContactObject* PlayerContact(GameObject* go) {
  auto* contact = go->AddComponent<ContactObject>();
  contact->contactTarget = ContactObject::ContactTarget::Player;
  return contact;
}

// The layout gives the middle of the barrel's foot, so the box and the blast centre are both
// raised by half the height: a barrel 1.2 m high has them 0.6 m above its position.
void Barrel(const CityProps::Barrel& barrel, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Barrel " + std::to_string(index), parent, barrel.position);
  go->set_layer(PhysicsLayers::kProp);
  Shapes::Box(go, {0.0f, barrel.size.y * 0.5f, 0.0f}, barrel.size);
  auto* area = go->AddComponent<ExplosionArea>();
  area->force = barrel.force;
  area->radius = barrel.radius;
  area->delayExplosion = barrel.delay;
  // The mask includes the prop layer, which the barrels themselves are on, so a blast can reach
  // the next barrel.
  area->layer = kBlastLayers;
  area->offset = {0.0f, barrel.size.y * 0.5f, 0.0f};
  PlayerContact(go)->onContact.Bind(area, &ExplosionArea::DoExplosion);
}

// Pieces in a wall of columns × rows facing the stack's +z, then the intact look over them.
void Breakable(const CityProps::Breakable& stack, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Breakable " + std::to_string(index), parent, stack.pose.position, stack.pose.yaw);
  const Vector3 piece = stack.pieceSize;
  // The wall is one piece deep, so only x and y grow with the counts.
  const Vector3 whole = {piece.x * static_cast<float>(stack.columns), piece.y * static_cast<float>(stack.rows), piece.z};
  for (int row = 0; row < stack.rows; ++row)
    for (int column = 0; column < stack.columns; ++column) {
      // Piece centres, with the row centred on the stack's x axis and standing on its foot. Three
      // columns 0.5 m wide make whole.x 1.5 and put the centres at -0.5, 0 and 0.5; rows 0.5 m
      // high have theirs at 0.25, 0.75 and so on.
      const Vector3 at = {(static_cast<float>(column) + 0.5f) * piece.x - whole.x * 0.5f,
                          (static_cast<float>(row) + 0.5f) * piece.y, 0.0f};
      GameObject* part = GameObject::Create("Piece " + std::to_string(row) + "," + std::to_string(column), go->transform());
      // A local position, so the wall turns with the stack's yaw.
      part->transform()->set_localPosition(at);
      part->set_layer(PhysicsLayers::kProp);
      Shapes::Box(part, Vector3::zero(), piece);
    }
  auto* manager = go->AddComponent<BreakManager>();
  // Must run before the intact look is created, while the pieces are still the only children;
  // otherwise the look would be among them.
  manager->AddComponentToChildren();
  manager->explosionForce = stack.force;
  manager->explosionRadius = stack.radius;
  manager->rigidbodyMass = stack.mass;
  manager->autoHide = stack.autoHide;
  manager->extraPosForce = stack.extraPosForce;
  GameObject* look = GameObject::Create("Intact", go->transform());
  look->set_layer(PhysicsLayers::kProp);
  // One box over exactly the space of the pieces: 3 columns and 2 rows of 0.5 m give 1.5 by 1 m,
  // centred 0.5 m up.
  Shapes::Box(look, {0.0f, whole.y * 0.5f, 0.0f}, whole);
  manager->hideVitural = look;
  // Comes after the numbers and the intact look are assigned, so the reset works on a complete
  // manager.
  manager->Reset(false);
  // The contact sits on the intact look, not on the pieces, so it is the whole box that the car
  // has to hit.
  PlayerContact(look)->onContact.Bind(manager, &BreakManager::Break);
}

// The cone and its wake-up volume stand side by side: the volume must keep its trigger while the
// cone's body sleeps without collisions.
void Cone(const CityProps::Cone& cone, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Cone " + std::to_string(index), parent, cone.position);
  // The child gets the layout's own point, as its parent does, not an offset from the parent.
  GameObject* prop = Shapes::Part("Prop", go->transform(), cone.position);
  prop->set_layer(PhysicsLayers::kProp);
  Shapes::Box(prop, {0.0f, cone.size.y * 0.5f, 0.0f}, cone.size);
  GameObject* volume = Shapes::Part("Wake Volume", go->transform(), cone.position);
  Shapes::Box(volume, {0.0f, cone.wake.y * 0.5f, 0.0f}, cone.wake)->set_isTrigger(true);
  auto* wake = volume->AddComponent<TriggerActiveRigid>();
  wake->target = prop;
  wake->mass = cone.mass;
  // Called last, when the cone has its collider and the target and mass are set.
  wake->Setup();
}

// The posts are the volume's only children: the group takes them as its pieces.
void Fence(const CityProps::Fence& fence, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Fence " + std::to_string(index), parent, fence.pose.position, fence.pose.yaw);
  // The volume is on the fence object itself, so it turns with the yaw together with the posts.
  Shapes::Box(go, {0.0f, fence.wake.y * 0.5f, 0.0f}, fence.wake)->set_isTrigger(true);
  // Centres the row on the fence's origin. Four posts 2 m apart start at -2 * 3 * 0.5 = -3 and
  // stand at -3, -1, 1 and 3; a single post stands at 0.
  const float first = -fence.spacing * static_cast<float>(fence.posts - 1) * 0.5f;
  for (int i = 0; i < fence.posts; ++i) {
    GameObject* post = GameObject::Create("Post " + std::to_string(i), go->transform());
    post->transform()->set_localPosition({first + fence.spacing * static_cast<float>(i), fence.postSize.y * 0.5f, 0.0f});
    post->set_layer(PhysicsLayers::kProp);
    Shapes::Box(post, Vector3::zero(), fence.postSize);
  }
  // Added after the loop, so that Setup finds the posts with their colliders already made.
  auto* group = go->AddComponent<TriggerActiveMultiRigid>();
  group->mass = fence.mass;
  group->Setup();
}

// One template per runtime, whichever city registers it first.
const engine::Prefab* Crate() {
  // Looked up first, so that further spawners and cities reuse the template instead of registering
  // the path again.
  if (const auto* crate = engine::Resources::Load<engine::Prefab>(CityPropsBuilder::kCratePath)) return crate;
  return engine::Resources::RegisterPrefab(CityPropsBuilder::kCratePath, [](Transform* parent) {
    GameObject* go = GameObject::Create("Crate", parent);
    go->set_layer(PhysicsLayers::kProp);
    // Centred on the crate's origin, unlike the barrel's box, so the crate reaches 0.4 m below the
    // point where it is placed.
    Shapes::Box(go, Vector3::zero(), {0.8f, 0.8f, 0.8f});
    go->AddComponent<engine::Rigidbody>()->set_mass(20.0f);
    return go;
  });
}

void Spawner(const CityProps::Spawner& spawner, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Spawner " + std::to_string(index), parent, spawner.position);
  go->SetActive(false);  // enabled once set up, which starts its schedule
  auto* drop = go->AddComponent<ObjectSpawner>();
  drop->mode = spawner.mode;
  drop->spawnObject = Crate();
  drop->delayLoopSpawn = spawner.delayLoopSpawn;
  drop->delayObjectDestroy = spawner.delayObjectDestroy;
  drop->delayAliveSpawn = spawner.delayAliveSpawn;
  // Has to be set before the object is enabled below, or that enable would pass without it.
  drop->activeOnEnable = true;
  go->SetActive(true);
}

// The deck runs from its start marker to its end marker; a trigger over it holds the car it carries.
void Platform(const CityProps::Platform& platform, int index, Transform* parent) {
  GameObject* go = Shapes::Part("Platform " + std::to_string(index), parent, platform.start);
  // The markers are siblings of the deck, not its children: under the deck they would move along
  // with it and the run would have no fixed ends.
  Transform* start = Shapes::Part("Start", go->transform(), platform.start)->transform();
  Transform* end = Shapes::Part("End", go->transform(), platform.end)->transform();
  GameObject* deck = Shapes::Part("Deck", go->transform(), platform.start);
  const Vector3 size = platform.size;
  // The layout's points lie on the deck's top face, so the box hangs below them: a deck 0.4 m
  // thick is centred at -0.2 and its top stays at 0.
  Shapes::Box(deck, {0.0f, -size.y * 0.5f, 0.0f}, size);
  // The trigger has the deck's footprint and spans from the top face, 1.5 - 1.5 = 0, to 3 m above
  // it.
  engine::BoxCollider* hold = Shapes::Box(deck, {0.0f, 1.5f, 0.0f}, {size.x, 3.0f, size.z});
  hold->set_isTrigger(true);
  auto* mover = deck->AddComponent<PlatformMoveTrigger>();
  // The deck has two boxes, so the mover is told which one is the trigger.
  mover->boxCollider = hold;
  mover->startPosition = start;
  mover->endPosition = end;
  mover->moveTimeScale = platform.moveTimeScale;
}

}  // namespace

void CityPropsBuilder::Build(const CityProps& props, Transform* parent) {
  // The group is made even when the city has no props.
  Transform* group = GameObject::Create(kGroupName, parent)->transform();
  for (std::size_t i = 0; i < props.barrels.size(); ++i) Barrel(props.barrels[i], static_cast<int>(i), group);
  for (std::size_t i = 0; i < props.breakables.size(); ++i) Breakable(props.breakables[i], static_cast<int>(i), group);
  for (std::size_t i = 0; i < props.cones.size(); ++i) Cone(props.cones[i], static_cast<int>(i), group);
  for (std::size_t i = 0; i < props.fences.size(); ++i) Fence(props.fences[i], static_cast<int>(i), group);
  for (std::size_t i = 0; i < props.platforms.size(); ++i) Platform(props.platforms[i], static_cast<int>(i), group);
  for (std::size_t i = 0; i < props.spawners.size(); ++i) Spawner(props.spawners[i], static_cast<int>(i), group);
}
