#pragma once
// The app-wide components that live for the whole run (the state machine, the data hub, the
// gateway, the ads facade, ...): the first copy becomes the instance and is kept across scene
// loads; a second copy, one that came with a later scene, destroys its own object.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

// Called from Awake. True when `self` is the instance; false for a second copy, whose object is
// already on its way out.
template <class T>
bool ClaimPersistentInstance(engine::Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    engine::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  engine::DontDestroyOnLoad(self->gameObject());
  return true;
}
