/*
 * Forwards each call unchanged to ObjectPool's static methods, so the live pool, null handling and
 * registration rules are the same through either route.
 */
#pragma once
// The pool's operations as shortcuts on templates and objects.
#include "framework/ObjectPool.hpp"

namespace ObjectPoolExtensions {

// Call this before the first Spawn of the template, since copies spawned earlier are not tracked
// and get destroyed on Recycle.
inline void CreatePool(const engine::Prefab* prefab, int initialPoolSize) {
  ObjectPool::CreatePool(prefab, initialPoolSize);
}
inline engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent, engine::Vector3 position,
                                 engine::Quaternion rotation) {
  return ObjectPool::Spawn(prefab, parent, position, rotation);
}
// The copy sits at the parent's local origin without rotation.
inline engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent) {
  return ObjectPool::Spawn(prefab, parent);
}
// There is no parent, so the pose is in world space.
inline engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Vector3 position, engine::Quaternion rotation) {
  return ObjectPool::Spawn(prefab, position, rotation);
}
inline engine::GameObject* Spawn(const engine::Prefab* prefab) { return ObjectPool::Spawn(prefab); }
inline void Recycle(engine::GameObject* obj) { ObjectPool::Recycle(obj); }
// The constraint keeps deduction to component types, and a null component is ignored.
template <class T>
  requires std::is_base_of_v<engine::Component, T>
void Recycle(T* component) {
  ObjectPool::Recycle(component);
}

}  // namespace ObjectPoolExtensions
