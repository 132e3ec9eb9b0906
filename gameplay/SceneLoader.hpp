#pragma once
// A button target that opens one designer-named scene alone: every other scene is closed.
#include <string>

#include "engine/core/MonoBehaviour.hpp"

class SceneLoader : public engine::MonoBehaviour {
 public:
  std::string sceneName;  // designer-set

  void LoadScene();
};
