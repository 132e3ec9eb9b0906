#pragma once
// A template: a builder registered under a resource path that creates a GameObject hierarchy. Each
// instantiation runs the builder again. The new hierarchy is built inactive and posed first, so its
// components' Awake and OnEnable see the final parent and pose.
#include <functional>

#include "engine/core/Asset.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class GameObject;
class Transform;

class Prefab : public Asset {
 public:
  // Creates the root under `parent` (with its local pose), the rest below it, and returns the root.
  using Builder = std::function<GameObject*(Transform* parent)>;

  explicit Prefab(Builder builder) : builder_(std::move(builder)) {}

  // Under `parent` (or at the root of the active scene) with the template's local pose.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // At a world pose, under `parent` when given.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

 private:
  GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const;

  Builder builder_;
};

// The engine's Instantiate of a template; none (logged) for a missing template.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
