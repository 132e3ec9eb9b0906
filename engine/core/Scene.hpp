#pragma once
// A loaded scene: a name, its build index and the root objects it owns. The runtime owns scenes;
// the scene manager creates and unloads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Unique for the whole run and never reused, so a handle kept across frames can tell that its scene
  // has gone.
  std::uint64_t handle() const { return handle_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return isLoaded_; }
  void set_isLoaded(bool loaded) { isLoaded_ = loaded; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  std::uint64_t handle_;
  std::string name_;
  int buildIndex_;
  bool isLoaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
