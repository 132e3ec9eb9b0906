#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
