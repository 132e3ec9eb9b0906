/*
 * Runs the builder under a temporary inactive holder, poses the result, then moves it to its real
 * parent. The Instantiate members differ in whether they hand Build a pose; the free functions add
 * a logged null check.
 */
#include "engine/resources/Prefab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// `position` and `rotation` must be both set or both null, since only `position` is tested before
// both are read.
GameObject* Prefab::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const {
  // An inactive holder at the origin: nothing wakes until the root reaches its parent.
  GameObject* holder = GameObject::Create(name() + " (building)");
  holder->SetActive(false);
  Ref<GameObject> root;
  if (builder_) Runtime::Guard([&] { root = builder_(holder->transform()); });
  if (GameObject* go = root.get()) {
    // The world pose is set before the move and kept through it; without one, the second argument
    // is false and the local pose is kept instead.
    if (position) go->transform()->SetPositionAndRotation(*position, *rotation);
    go->transform()->SetParent(parent, position != nullptr);
  }
  // Must follow the move, or the root would be destroyed with the holder.
  DestroyImmediate(holder);
  if (!root) Debug::LogError("Prefab '" + name() + "' built nothing");
  return root.get();
}

GameObject* Prefab::Instantiate(Transform* parent) const { return Build(parent, nullptr, nullptr); }

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  return Build(parent, &position, &rotation);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  return prefab->Instantiate(parent);
}

GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!prefab) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  return prefab->Instantiate(position, rotation, parent);
}

}  // namespace engine
