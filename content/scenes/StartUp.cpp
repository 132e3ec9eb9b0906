#include "content/scenes/StartUp.hpp"

#include "content/scenes/MainScene.hpp"
#include "data/DataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"

void StartUp::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void StartUp::Start() { StartCoroutine(DOLoad()); }

engine::Routine StartUp::DOLoad() {
  co_await DataManager::WaitDataLoaded();
  auto load = engine::SceneManager::LoadSceneAsync(MainScene::kBuildIndex, engine::LoadSceneMode::Single);
  if (load) {
    while (!load->isDone()) co_await engine::NextFrame{};
    GameStateManager::Main(false);
  }
  engine::Destroy(gameObject());
}
