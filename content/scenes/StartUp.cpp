#include "content/scenes/StartUp.hpp"

#include "content/scenes/MainScene.hpp"
#include "data/DataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameManager.hpp"

void StartUp::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void StartUp::Start() { StartCoroutine(DOLoad()); }

engine::Routine StartUp::DOLoad() {
  co_await DataManager::WaitDataLoaded();
  auto load = engine::SceneManager::LoadSceneAsync(MainScene::kBuildIndex, engine::LoadSceneMode::Single);
  if (load) {
    while (!load->isDone()) co_await engine::NextFrame{};
    // Through the app flow's request, which also serves a start-up that runs again while the state
    // already is Main (the app flow's way back after the garage failed to load).
    if (GameManager* flow = GameManager::instance()) {
      flow->GoToMain();
    } else {
      GameStateManager::Main(false);
    }
  }
  engine::Destroy(gameObject());
}
