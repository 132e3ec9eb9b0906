#pragma once
// The first scene of the default game (build index 0): the objects that live for the whole run, the
// app-wide game-state machine, the app-wide interface (its message box and settings popup), the
// audio listener with its anchor, the data hub, whose templates are the default catalogues, the
// analytics gateway, attribution, consent, the update panel and the ads facade; then the start-up
// object runs the start-up sequence on to the main and game scenes.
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
