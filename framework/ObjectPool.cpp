/*
 * Hands out object copies and takes them back through static methods that all resolve the live
 * pool first. Two maps carry the state: waiting copies queue per template, and handed-out copies
 * are recorded by instance id. Spawn moves a copy from the first to the second and Recycle moves
 * it back. Only templates registered through CreatePool take part, so register one before spawning
 * copies that should be reused.
 */
#include "framework/ObjectPool.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"

using engine::GameObject;
using engine::Prefab;
using engine::Transform;

namespace {
struct Statics {
  engine::Ref<ObjectPool> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

ObjectPool* ObjectPool::instance() {
  // The reference stops resolving once its pool is destroyed, for instance with its scene, and the
  // search below then starts again.
  if (ObjectPool* live = statics().instance.get()) return live;
  if (ObjectPool* found = engine::FindObjectOfType<ObjectPool>()) {
    statics().instance = found;
    return found;
  }
  GameObject* go = GameObject::Create("ObjectPool");
  Transform* t = go->transform();
  t->set_localPosition(engine::Vector3::zero());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3::one());
  ObjectPool* pool = go->AddComponent<ObjectPool>();
  statics().instance = pool;
  return pool;
}

void ObjectPool::Awake() {
  statics().instance = this;
  if (startupPoolMode == StartupPoolMode::Awake) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::Start) CreateStartupPools();
}

void ObjectPool::OnDestroy() {
  // Cleared only by the current instance, so destroying an older pool leaves a newer one in place.
  if (statics().instance == this) statics().instance.reset();
}

void ObjectPool::CreateStartupPools() {
  ObjectPool* pool = instance();
  if (pool->startupPoolsCreated) return;
  // Set before the fill, so a nested call made while copies are being built returns at once.
  pool->startupPoolsCreated = true;
  // A copy: filling a pool may wake components that reach the pool.
  const std::vector<StartupPool> entries = pool->startupPools;
  for (const StartupPool& entry : entries) CreatePool(entry.prefab, entry.size);
}

GameObject* ObjectPool::NewCopy(const Prefab* prefab, Transform* parent) {
  // Built under an inactive holder and switched off before it moves, so nothing wakes yet.
  GameObject* holder = GameObject::Create("ObjectPool (building)");
  holder->SetActive(false);
  engine::Ref<GameObject> copy = prefab->Instantiate(holder->transform());
  if (GameObject* go = copy.get()) {
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
  }
  // The copy has already been moved out, otherwise it would be destroyed along with the holder.
  engine::DestroyImmediate(holder);
  return copy.get();
}

void ObjectPool::CreatePool(const Prefab* prefab, int initialPoolSize) {
  if (!prefab) return;
  ObjectPool* pool = instance();
  // The first registration wins: a later call with a larger size adds nothing.
  if (pool->pooledObjects.contains(prefab)) return;
  // Creating the list registers the template even when the size is 0. The reference survives a
  // nested registration, because an unordered_map keeps element references valid when it rehashes.
  auto& list = pool->pooledObjects[prefab];
  while (static_cast<int>(list.size()) < initialPoolSize) {
    GameObject* copy = NewCopy(prefab, pool->transform());
    if (!copy) break;  // the template built nothing; its builder has logged why
    list.emplace_back(copy);
  }
}

GameObject* ObjectPool::Spawn(const Prefab* prefab, Transform* parent, engine::Vector3 position,
                              engine::Quaternion rotation) {
  if (!prefab) return nullptr;
  ObjectPool* pool = instance();
  const auto found = pool->pooledObjects.find(prefab);
  const bool pooled = found != pool->pooledObjects.end();

  GameObject* obj = nullptr;
  if (pooled) {
    auto& list = found->second;
    // With two destroyed copies ahead of a live one, the loop takes three entries and returns the
    // third.
    while (!obj && !list.empty()) {
      obj = list.front().get();
      list.pop_front();
    }
  }
  // Reached for an unregistered template and for an exhausted list alike, so the initial size is
  // no upper limit.
  if (!obj) obj = NewCopy(prefab, nullptr);
  if (!obj) return nullptr;

  Transform* t = obj->transform();
  t->SetParent(parent, false);
  t->set_localPosition(position);
  t->set_localRotation(rotation);
  // Replaces any root scale left by the template or by earlier use.
  t->set_localScale(engine::Vector3::one());
  // Recorded before it wakes, so a component that recycles its own object on enable is returned.
  if (pooled) pool->spawnedObjects[obj->GetInstanceID()] = {obj, prefab};
  // Waking may destroy the copy, and the caller then gets null instead of a dangling pointer.
  const engine::Ref<GameObject> alive = obj;
  obj->SetActive(true);
  return alive.get();
}

void ObjectPool::Recycle(GameObject* obj) {
  if (!obj) return;
  ObjectPool* pool = instance();
  const auto found = pool->spawnedObjects.find(obj->GetInstanceID());
  if (found != pool->spawnedObjects.end()) {
    pool->Recycle(obj, found->second.prefab);
    return;
  }
  // A copy recycled a second time also ends here, since its id was erased the first time. Its list
  // entry then goes dead until a spawn drops it.
  obj->transform()->SetParent(pool->transform());
  engine::Destroy(obj);
}

// Pose and parent need no clean-up here because Spawn sets both again.
void ObjectPool::Recycle(GameObject* obj, const Prefab* prefab) {
  ObjectPool* pool = instance();
  if (const auto list = pool->pooledObjects.find(prefab); list != pool->pooledObjects.end())
    list->second.emplace_back(obj);
  pool->spawnedObjects.erase(obj->GetInstanceID());
  obj->transform()->SetParent(pool->transform());
  obj->SetActive(false);
}

int ObjectPool::CountPooled(const Prefab* prefab) {
  const ObjectPool* pool = instance();
  const auto found = pool->pooledObjects.find(prefab);
  return found == pool->pooledObjects.end() ? 0 : static_cast<int>(found->second.size());
}

// Scans the handed-out copies of all templates. Entries whose object was destroyed without being
// recycled stay in the map but are not counted.
int ObjectPool::CountSpawned(const Prefab* prefab) {
  const ObjectPool* pool = instance();
  int count = 0;
  for (const auto& [id, spawned] : pool->spawnedObjects)
    if (spawned.prefab == prefab && spawned.object) ++count;
  return count;
}
