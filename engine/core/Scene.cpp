/*
 * Builds scenes with process-wide unique handles and lists their root objects.
 */
#include "engine/core/Scene.hpp"

#include <atomic>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextHandle{1};
}

Scene::Scene(std::string name, int buildIndex)
    : handle_(nextHandle++), name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where GameObject is complete, because destroying roots_ needs it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
