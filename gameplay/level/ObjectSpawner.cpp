/*
 * Copies a template under the spawner from a coroutine, either on a fixed beat or when the last
 * copy is gone. OnEnable picks the routine by mode and keeps its handle for OnDisable. Both
 * routines create through Spawn and store the copy in current_, which reads as empty once the copy
 * is destroyed.
 */
#include "gameplay/level/ObjectSpawner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"

void ObjectSpawner::OnEnable() {
  if (!activeOnEnable) return;
  if (mode == SpawnMode::KeepAlive)
    running_ = StartCoroutine(KeepingAlive());
  else
    running_ = StartCoroutine(Looping(delayLoopSpawn, delayObjectDestroy));
}

void ObjectSpawner::OnDisable() {
  if (running_) StopCoroutine(running_);
  running_ = {};
}

engine::GameObject* ObjectSpawner::Spawn(float delayDestroy) {
  if (!spawnObject) {
    engine::Debug::LogWarning("ObjectSpawner " + gameObject()->name() + ": no template to copy");
    return nullptr;
  }
  engine::GameObject* copy =
      spawnObject->Instantiate(transform()->position(), transform()->rotation(), transform());
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (delayDestroy > 0.0f) engine::Destroy(copy, delayDestroy);
  return copy;
}

void ObjectSpawner::SpawnLoop(float delay, float delayDestroy) { StartCoroutine(Looping(delay, delayDestroy)); }

void ObjectSpawner::KeepAliveObject() { StartCoroutine(KeepingAlive()); }

engine::Routine ObjectSpawner::Looping(float delay, float delayDestroy) {
  if (delay < 0.0f) co_return;
  while (true) {
    current_ = Spawn(delayDestroy);
    co_await engine::WaitForSeconds{delay};
  }
}

engine::Routine ObjectSpawner::KeepingAlive() {
  if (!current_) current_ = Spawn(0.0f);
  while (true) {
    if (!current_) {
      current_ = Spawn(0.0f);
      // This wait comes on top of the regular check: with delayAliveSpawn 1 a copy lost at once is
      // replaced after about 1.3 s.
      co_await engine::WaitForSeconds{delayAliveSpawn};
    }
    co_await engine::WaitForSeconds{kAliveCheck};
  }
}
