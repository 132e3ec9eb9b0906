#pragma once
// A scene as game code holds it across frames: resolves to the live scene while it is loaded, and
// keeps the name and build index it had for reading after an unload.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class SceneHandle {
 public:
  SceneHandle() = default;
  explicit SceneHandle(const Scene* scene);

  // The scene, or none once it has been unloaded.
  Scene* get() const;
  bool IsValid() const { return get() != nullptr; }
  bool isLoaded() const;
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const SceneHandle& a, const SceneHandle& b) { return a.handle_ == b.handle_; }

 private:
  std::uint64_t handle_ = 0;
  std::string name_;
  int buildIndex_ = -1;
};

}  // namespace engine
