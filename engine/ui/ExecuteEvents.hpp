#pragma once
// Delivery of one pointer event to the handler components of an object, or of the first object up
// its parent chain that has one. Each handler runs inside the engine's exception boundary.
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

class ExecuteEvents {
 public:
  // True when `go` has an enabled handler of kind H.
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && Enabled(c.get())) return true;
    return false;
  }

  // The first object from `go` upwards that can handle H; none otherwise.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->parent())
      if (CanHandle<H>(go)) return go;
    return nullptr;
  }

  // Calls `fn` on every enabled handler of kind H on `go`; true when there was one.
  template <class H>
  static bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!CanHandle<H>(go)) return false;
    Ref<GameObject> alive(go);
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && Enabled(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
      Component* c = ref.get();
      if (!c || !alive || !Enabled(c)) continue;
      H* h = dynamic_cast<H*>(c);
      Runtime::Guard([&] { (h->*fn)(data); });
    }
    return true;
  }

  // Executes on the first object from `go` upwards that handles H; returns that object or none.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, data, fn);
    return target;
  }

 private:
  static bool Enabled(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
  }
};

}  // namespace engine::ui
