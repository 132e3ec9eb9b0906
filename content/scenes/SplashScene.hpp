#pragma once
// The first scene of the default game (build index 0): the objects that live for the whole run, the
// app-wide game-state machine, the app-wide interface (its message box and settings popup), the
// audio listener with its anchor and the data hub, whose templates are the default catalogues; then
// start-up goes on to the main scene.
namespace engine {
class Scene;
}

class DataManager;

class SplashScene {
 public:
  static constexpr int kBuildIndex = 0;
  static constexpr const char* kName = "Splash";
  // The build's bundle version, which the profile's version fields follow.
  static constexpr int kBundleVersion = 1;

  static void Build(engine::Scene& scene);
  // Gives the hub the default game's template root and catalogues.
  static void SetTemplates(DataManager& hub);
};
