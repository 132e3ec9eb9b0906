/*
 * Builds the object tree, passes activity down it and looks objects up by name or tag. A parent
 * owns its children and a scene owns its roots, so the raw pointers handed out carry no ownership.
 * The runtime is told of new components and activity changes after the object's own state is
 * updated.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  Runtime& rt = Runtime::Current();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* go = owned.get();
  go->set_name(std::move(name));
  go->transform_ = std::move(t);
  go->transform_->gameObject_ = go;
  // The transform is placed directly and not through Attach, so it is marked awake here.
  go->transform_->awoken_ = true;
  if (parent) {
    GameObject* p = parent->gameObject();
    go->parent_ = p;
    go->scene_ = p->scene_;
    // An object created under an inactive parent starts inactive in the hierarchy.
    go->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(owned));
  } else {
    Scene* scene = rt.activeScene();
    // A root needs a scene to own it, so one is made when none is active.
    if (!scene) {
      scene = rt.CreateScene("Untitled", -1);
      rt.SetActiveScene(scene);
    }
    go->scene_ = scene;
    go->activeInHierarchy_ = true;
    scene->roots_.push_back(std::move(owned));
  }
  return go;
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const { return scene_; }

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // Comes last, so the runtime finds the component already owned and linked to its object.
  Runtime::Current().OnComponentAttached(raw);
  return raw;
}

void GameObject::set_layer(int l) {
  if (l == layer_) return;
  layer_ = l;
  if (Runtime::HasCurrent()) Runtime::Current().NoteWritten(this);
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to hold it back, so only its own flag counts.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Where the effective state stays the same, the subtree below is already right: a child switched
  // off itself stays off when its parent turns on.
  if (now == activeInHierarchy_ || destroyed_) return;
  activeInHierarchy_ = now;
  Runtime& rt = Runtime::Current();
  if (now)
    rt.OnObjectActivated(this);
  else
    rt.OnObjectDeactivated(this);
  // A callback may have changed the hierarchy; walk a copy and skip what died or moved away.
  ScratchPool<Ref<GameObject>>::Lease kids(rt.childCopies());
  for (const auto& child : children_) kids.list().emplace_back(child.get());
  // Passes the member and not `now`, since a callback may have switched this object again in the
  // meantime.
  for (auto& child : kids.list())
    if (child && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
}

// False means the visitor asked to stop, and it travels up through every level. A skipped subtree
// returns true, so its siblings are still visited.
bool VisitHierarchy(const GameObject* root, bool includeInactive, const std::function<bool(GameObject*)>& visit) {
  if (!root || root->isDestroyed() || (!includeInactive && !root->activeInHierarchy())) return true;
  if (!visit(const_cast<GameObject*>(root))) return false;
  for (const auto& child : root->children())
    if (!VisitHierarchy(child.get(), includeInactive, visit)) return false;
  return true;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  const bool rooted = !nameOrPath.empty() && nameOrPath[0] == '/';
  const std::string path = rooted ? nameOrPath.substr(1) : nameOrPath;
  const size_t slash = path.find('/');
  // For "/Car/Wheel" this is "Car", which must be a root, and "Wheel" is then searched from its
  // transform. Without a slash it is the whole path.
  const std::string first = path.substr(0, slash);
  GameObject* found = nullptr;
  Runtime::Current().VisitObjects(false, [&](GameObject* go) {
    if (go->name() != first || (rooted && go->parent_)) return true;
    if (slash == std::string::npos) {
      found = go;
      return false;
    }
    Transform* t = go->transform()->Find(path.substr(slash + 1));
    // A missing or inactive target does not end the search; the walk goes on to the next object
    // with the first name.
    if (t && t->gameObject()->activeInHierarchy()) {
      found = t->gameObject();
      return false;
    }
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  Runtime::Current().VisitObjects(false, [&](GameObject* go) {
    if (go->tag_ != tag) return true;
    found = go;
    return false;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  Runtime::Current().VisitObjects(false, [&](GameObject* go) {
    if (go->tag_ == tag) out.push_back(go);
    return true;
  });
  return out;
}

}  // namespace engine
