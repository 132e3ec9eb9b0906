#pragma once
// A small build for scene-swap tests, over the data hub fixture (a state machine and a loaded hub):
//   0 "Splash"  the first scene (counts its builds),
//   1 "Main"    the main scene, built by `buildMain` (by default a SceneHelper alone),
//   2 "Garage", 3 "P1", 4 "P2", 5 "P3"   scenes of one root object named after the scene, whose
//               play scenes get Ready as they start, as a gameplay controller would,
//   6 "Idle"    a play scene that never gets Ready,
//   7 "Slow"    a scene that does not report itself loaded.
// A recorder notes the engine's scene events and the swap's results in order.
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/SceneHelper.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {

// Sets Ready when it starts, as the play scene's controller does.
class ReadyOnStart : public engine::MonoBehaviour {
 public:
  void Start() override { GameStateManager::Ready(); }
};

class SceneTest : public HubTest {
 protected:
  SceneTest() {
    engine::BuildSettings& build = engine::SceneManager::buildSettings();
    build.Add(0, "Splash", [this](engine::Scene&) { ++splashBuilds; });
    build.Add(1, "Main", [this](engine::Scene& scene) { buildMain(scene); });
    build.Add(2, "Garage", Root("Garage", false));
    build.Add(3, "P1", Root("P1", true));
    build.Add(4, "P2", Root("P2", true));
    build.Add(5, "P3", Root("P3", true));
    build.Add(6, "Idle", Root("Idle", false));
    build.Add(7, "Slow", [](engine::Scene& scene) {
      Root("Slow", false)(scene);
      scene.set_isLoaded(false);
    });
    engine::SceneManager::sceneLoaded().Add(this, [this](engine::SceneHandle scene, engine::LoadSceneMode) {
      events.push_back("loaded " + scene.name());
    });
    engine::SceneManager::sceneUnloaded().Add(this,
                                              [this](engine::SceneHandle scene) { events.push_back("unloaded " + scene.name()); });
  }

  // The loaded hub and the main scene alone.
  void StartInMain() {
    LoadedHub();
    engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Single);
    Step(2);
    events.clear();
  }

  // Records a swap's result among the scene events.
  SceneHelper::Callback Record() {
    return [this](bool success) { events.push_back(success ? "swap true" : "swap false"); };
  }

  // The names of the loaded scenes, in order.
  static std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) names.push_back(engine::SceneManager::GetSceneAt(i).name());
    return names;
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  // Some log line holds `part`.
  bool Logged(std::string_view part) const {
    for (const std::string& line : log->messages())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // The root object of a loaded scene of the build above.
  static engine::Ref<engine::GameObject> RootOf(const std::string& sceneName) {
    return engine::Ref<engine::GameObject>(engine::GameObject::Find(sceneName + "Root"));
  }

  std::function<void(engine::Scene&)> buildMain = [](engine::Scene&) {
    engine::GameObject::Create("SceneHelper")->AddComponent<SceneHelper>();
  };
  std::vector<std::string> events;
  int splashBuilds = 0;

 private:
  static std::function<void(engine::Scene&)> Root(std::string name, bool getsReady) {
    return [name, getsReady](engine::Scene&) {
      engine::GameObject* root = engine::GameObject::Create(name + "Root");
      if (getsReady) root->AddComponent<ReadyOnStart>();
    };
  }
};

}  // namespace tarmac::test
