/*
 * Refers to a scene by number instead of pointer: get() searches the current runtime's scenes on
 * each call, and the other queries build on it, giving false, 0 or an empty list when nothing
 * matches.
 */
#include "engine/scene/SceneHandle.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

SceneHandle::SceneHandle(const Scene* scene) {
  if (!scene) return;
  handle_ = scene->handle();
  name_ = scene->name();
  buildIndex_ = scene->buildIndex();
}

Scene* SceneHandle::get() const {
  // 0 is the handle of a default or null-built object; the runtime check lets handles be queried
  // when no runtime exists.
  if (handle_ == 0 || !Runtime::HasCurrent()) return nullptr;
  for (const auto& scene : Runtime::Current().scenes())
    if (scene->handle() == handle_) return scene.get();
  return nullptr;
}

bool SceneHandle::isLoaded() const {
  const Scene* scene = get();
  return scene && scene->isLoaded();
}

int SceneHandle::rootCount() const {
  const Scene* scene = get();
  return scene ? scene->rootCount() : 0;
}

std::vector<GameObject*> SceneHandle::GetRootGameObjects() const {
  const Scene* scene = get();
  return scene ? scene->GetRootGameObjects() : std::vector<GameObject*>{};
}

}  // namespace engine
