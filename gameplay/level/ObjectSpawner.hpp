#pragma once
// Keeps copies of a template coming at the spawner's place: in Loop mode a new copy every
// `delayLoopSpawn` seconds, each destroyed `delayObjectDestroy` seconds after it appeared; in
// KeepAlive mode one copy at a time, replaced (checked every 0.3 s) once it is gone. Enabling the
// spawner starts its mode's routine when `activeOnEnable`; disabling stops it.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class ObjectSpawner : public engine::MonoBehaviour {
 public:
  enum class SpawnMode : int { Loop = 0, KeepAlive = 1 };
  static constexpr float kAliveCheck = 0.3f;  // s

  SpawnMode mode = SpawnMode::Loop;
  const engine::Prefab* spawnObject = nullptr;  // the template copied
  bool activeOnEnable = false;
  float delayLoopSpawn = 1.0f;      // s
  float delayObjectDestroy = 1.0f;  // s
  float delayAliveSpawn = 1.0f;     // s

  // The last copy; none once it is gone.
  engine::GameObject* current() const { return current_.get(); }

  // A copy under the spawner at its position, destroyed after `delayDestroy` seconds when above 0.
  engine::GameObject* Spawn(float delayDestroy);
  void SpawnLoop() { SpawnLoop(delayLoopSpawn, delayObjectDestroy); }
  // A copy now and every `delay` seconds while the spawner is enabled; nothing for a negative delay.
  void SpawnLoop(float delay, float delayDestroy);
  void KeepAliveObject();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Looping(float delay, float delayDestroy);
  engine::Routine KeepingAlive();

  engine::Ref<engine::GameObject> current_;
  engine::Coroutine running_;
};
