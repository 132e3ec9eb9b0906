#pragma once
// The main scene of the default game (build index 1), loaded after the first scene and kept for the
// whole run: the app flow (GameManager) with the names of the garage and play scenes, the scene
// loader that swaps them in beside it, and the play statistics (GameStats).
namespace engine {
class Scene;
}

class MainScene {
 public:
  static constexpr int kBuildIndex = 1;
  static constexpr const char* kName = "Main";
  // The object that holds the app flow; its name is the start interstitial's placement.
  static constexpr const char* kGameManagerName = "GameManager";

  static void Build(engine::Scene& scene);
};
