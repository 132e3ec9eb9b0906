#pragma once
// The play scene of the default game (build index 3): the city, which stands beside the main scene
// from Init on. It is also the game scene that start-up adds to the main scene.
namespace engine {
class Scene;
}

class CityScene {
 public:
  static constexpr int kBuildIndex = 3;
  static constexpr const char* kName = "City";
  static constexpr const char* kRootName = "City";
  static constexpr const char* kLayout = "city/DefaultCity";
  static constexpr const char* kFreeRoamLevel = "free_city";

  static void Build(engine::Scene& scene);
};
