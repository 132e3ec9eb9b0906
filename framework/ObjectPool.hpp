#pragma once
// Keeps inactive copies of object templates for reuse. One live pool per scene, found or created on
// first use ("ObjectPool" at the origin); copies waiting for reuse are inactive children of the pool.
//
// Spawn takes the oldest waiting copy of a pooled template (copies destroyed meanwhile are dropped on
// the way), or builds a new one, poses it under the given parent and activates it; the pool then
// remembers it as handed out. Recycle returns a handed-out copy to its template's list; anything the
// pool never handed out is destroyed. A template without a pool is simply instantiated.
//
// Templates are resource templates (engine::Prefab), which live as long as the runtime. New copies are
// built inactive and posed before they wake, so their Awake and OnEnable see the final pose.
#include <cstdint>
#include <deque>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/resources/Prefab.hpp"

class ObjectPool : public engine::MonoBehaviour {
 public:
  enum class StartupPoolMode { Awake = 0, Start = 1, CallManually = 2 };
  struct StartupPool {
    int size = 0;
    const engine::Prefab* prefab = nullptr;
  };

  // When the startup pools are made; set it and `startupPools` before the pool's object wakes.
  StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
  std::vector<StartupPool> startupPools;

  // The live pool: the one that woke last, else one found in the scene, else a new "ObjectPool".
  static ObjectPool* instance();

  // Once per pool: a pool of each startup entry's size.
  static void CreateStartupPools();
  // Registers a pool for the template (once) and fills it with `initialPoolSize` inactive copies.
  static void CreatePool(const engine::Prefab* prefab, int initialPoolSize);

  static engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent, engine::Vector3 position,
                                   engine::Quaternion rotation);
  static engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent, engine::Vector3 position) {
    return Spawn(prefab, parent, position, engine::Quaternion::identity());
  }
  static engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Vector3 position, engine::Quaternion rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent) {
    return Spawn(prefab, parent, engine::Vector3::zero(), engine::Quaternion::identity());
  }
  static engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Vector3 position) {
    return Spawn(prefab, nullptr, position, engine::Quaternion::identity());
  }
  static engine::GameObject* Spawn(const engine::Prefab* prefab) {
    return Spawn(prefab, nullptr, engine::Vector3::zero(), engine::Quaternion::identity());
  }

  // A handed-out copy goes back to its template's list, under the pool and inactive; any other
  // object is moved under the pool and destroyed.
  static void Recycle(engine::GameObject* obj);
  // The typed form: recycles the component's object.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static void Recycle(T* component) {
    if (component) Recycle(component->gameObject());
  }

  // Copies of the template waiting for reuse (destroyed ones included until a spawn drops them),
  // and copies handed out and not yet returned.
  static int CountPooled(const engine::Prefab* prefab);
  static int CountSpawned(const engine::Prefab* prefab);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct SpawnedObject {
    engine::Ref<engine::GameObject> object;
    const engine::Prefab* prefab = nullptr;
  };

  static void Recycle(engine::GameObject* obj, const engine::Prefab* prefab);
  // A new copy, inactive, under `parent`.
  static engine::GameObject* NewCopy(const engine::Prefab* prefab, engine::Transform* parent);

  std::unordered_map<const engine::Prefab*, std::deque<engine::Ref<engine::GameObject>>> pooledObjects;
  // By the copy's instance id, which is never reused.
  std::unordered_map<std::int64_t, SpawnedObject> spawnedObjects;
  bool startupPoolsCreated = false;
};
