#pragma once
// Shows or hides the object of a designer reference that may be unset.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

template <class T>
void SetObjectActive(const engine::Ref<T>& ref, bool active) {
  if (T* t = ref.get()) t->gameObject()->SetActive(active);
}

inline void SetObjectActive(const engine::Ref<engine::GameObject>& ref, bool active) {
  if (engine::GameObject* go = ref.get()) go->SetActive(active);
}
