#pragma once
// The scenes of the build: a table of build index, name and the builder that creates the scene's
// objects when it loads. Content fills it at start-up through SceneManager::buildSettings().
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct SceneBuild {
  int buildIndex = -1;
  std::string name;
  // Creates the scene's root objects; the scene is the active one while it runs.
  std::function<void(Scene&)> build;
};

class BuildSettings {
 public:
  // Adds the scene, or replaces the one at the same build index.
  void Add(int buildIndex, std::string name, std::function<void(Scene&)> build);
  const SceneBuild* Find(int buildIndex) const;
  // The scene with this name and the lowest build index.
  const SceneBuild* Find(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  void Clear() { scenes_.clear(); }

 private:
  std::vector<SceneBuild> scenes_;  // by build index
};

}  // namespace engine
