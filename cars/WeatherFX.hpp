#pragma once
// Picks one weather effect per scene: of its list of scene objects, only one is on.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class WeatherFX : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> prefabsFxList;

  // Switches on the entry at `index` modulo the count and every other entry off.
  void Set(int index);

  // A random entry.
  void Start() override;
};
