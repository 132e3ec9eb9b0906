#pragma once
// A named node of the scene: a Transform, ordered children that it owns, components that it owns, a
// tag, a layer and an active flag.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a Transform subclass (a RectTransform for widgets).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
  }
  ~GameObject() override;

  Transform* transform() const { return transform_.get(); }
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same walk without making a list; `visit` must leave the hierarchy as it is.
  template <class T, class Visit>
  void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Children in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }
  bool isDestroyed() const { return destroyed_; }

  // The first active object with this name, or with this path of names ("A/B/C").
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Transform;
  friend class Runtime;
  friend class Scene;
  GameObject() = default;
  static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t);
  Component* Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);

  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool writtenNoted_ = false;  // listed in the runtime's written objects
};

// Depth-first, pre-order walk of an object and its descendants; the visitor returns false to stop.
bool VisitHierarchy(const GameObject* root, bool includeInactive, const std::function<bool(GameObject*)>& visit);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy(this, includeInactive, [&](GameObject* go) {
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachComponentInChildren<T>([&out](T* c) { out.push_back(c); }, includeInactive);
  return out;
}

template <class T, class Visit>
void GameObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
  VisitHierarchy(this, includeInactive, [&visit](GameObject* go) {
    for (const auto& c : go->components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) visit(t);
    return true;
  });
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (T* c = go->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
