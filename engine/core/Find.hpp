#pragma once
// Scene-wide look-ups of components by type, over every loaded scene (the persistent one included).
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// The first component of type T on an active object (or any object when includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Runtime::Current().VisitObjects(includeInactive, [&](GameObject* go) {
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Runtime::Current().VisitObjects(includeInactive, [&](GameObject* go) {
    for (T* c : go->GetComponents<T>()) out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
