// Runtime: deferred and immediate destruction of objects and components, and the graveyard that
// keeps destroyed memory until the end of the frame.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/RuntimeEntries.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
// Every object of a tree, parents first, whether or not it is already marked destroyed.
void ForEachInTree(GameObject* go, const std::function<void(GameObject*)>& visit) {
  visit(go);
  for (const auto& child : go->children()) ForEachInTree(child.get(), visit);
}
}  // namespace

void Runtime::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->destroyed_) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(go), time_.time + delaySeconds});
    return;
  }
  if (go->destroyQueued_) return;
  go->destroyQueued_ = true;
  destroyQueue_.emplace_back(go);
}

void Runtime::Destroy(Component* c) {
  if (!c || c->destroyed_ || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(c);
}

bool Runtime::IsDestroyPending(const Component* c) {
  if (c->destroyQueued_) return true;
  for (const GameObject* go = c->gameObject_; go; go = go->parent_)
    if (go->destroyQueued_) return true;
  return false;
}

void Runtime::FlushDestroys() {
  for (auto& d : delayedDestroys_)
    if (d.target && time_.time >= d.due) Destroy(d.target.get());
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return !d.target || time_.time >= d.due; });
  // Destroying may queue more destroys; drain until quiet.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) DestroyImmediate(go);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyImmediate(c);
  }
  ReleaseGraveyard();
}

void Runtime::Unlist(Behaviour* b) {
  if (b->slot_ < 0) return;
  behaviours_[static_cast<size_t>(b->slot_)] = nullptr;
  b->slot_ = -1;
  behavioursDirty_ = true;
}

void Runtime::RetireBehaviour(Behaviour* b) {
  if (b->awoken_) Guard([b] { b->OnDestroy(); });
  if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) {
    StopRoutines(mb);
    CancelInvokes(mb, nullptr);
  }
  Unlist(b);
}

void Runtime::ReleaseGraveyard() {
  // A component added to an object while it was being destroyed is still listed; unlist it
  // before its memory goes.
  for (auto& root : graveyard_)
    ForEachInTree(root.get(), [this](GameObject* go) {
      for (const auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unlist(b);
    });
  graveyard_.clear();
  componentGraveyard_.clear();
  sceneGraveyard_.clear();
}

void Runtime::DestroyTree(GameObject* root) {
  // Raw pointers are safe for the whole call: nothing destroyed is freed before the end of the frame.
  // Callbacks may destroy siblings, ancestors or the tree again, or add components, so walk copies
  // and skip what is already destroyed.
  std::vector<GameObject*> tree;
  VisitHierarchy(root, true, [&](GameObject* go) {
    tree.push_back(go);
    return true;
  });
  const bool wasActive = root->activeInHierarchy_;
  for (GameObject* go : tree) go->destroyed_ = true;
  if (wasActive)
    for (GameObject* go : tree) {
      go->activeInHierarchy_ = false;
      OnObjectDeactivated(go);
    }
  for (GameObject* go : tree) {
    std::vector<Component*> components;
    components.reserve(go->components_.size());
    for (const auto& c : go->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(c)) RetireBehaviour(b);
    }
  }
}

void Runtime::DestroyImmediate(GameObject* go) {
  if (!go || go->destroyed_) return;
  DestroyTree(go);
  // Detach from the owner and expire every handle in the tree; the memory goes at the end of the frame.
  auto& from = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  ExpireTree(owned.get());
  graveyard_.push_back(std::move(owned));
}

void Runtime::ExpireTree(GameObject* root) {
  ForEachInTree(root, [](GameObject* go) {
    for (auto& c : go->components_) c->ExpireHandles();
    go->transform_->ExpireHandles();
    go->ExpireHandles();
  });
}

void Runtime::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* go = c->gameObject_;
  if (c == go->transform()) {
    Debug::LogError("Can't destroy Transform component of '" + go->name() + "'. Destroy the GameObject instead.");
    return;
  }
  c->destroyed_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->enabledCalled_) CallDisable(b);
    RetireBehaviour(b);
  }
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  (*it)->ExpireHandles();
  componentGraveyard_.push_back(std::move(*it));
  list.erase(it);
}

}  // namespace engine
