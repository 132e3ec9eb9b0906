#include "content/scenes/StartUp.hpp"

#include "content/scenes/CityScene.hpp"
#include "content/scenes/MainScene.hpp"
#include "data/DataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"

void StartUp::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void StartUp::Start() { StartCoroutine(DOLoad()); }

engine::Routine StartUp::DOLoad() {
  co_await DataManager::WaitDataLoaded();
  auto main = engine::SceneManager::LoadSceneAsync(MainScene::kBuildIndex, engine::LoadSceneMode::Single);
  if (main) {
    while (!main->isDone()) co_await engine::NextFrame{};
    auto game = engine::SceneManager::LoadSceneAsync(CityScene::kBuildIndex, engine::LoadSceneMode::Additive);
    if (game) {
      while (!game->isDone()) co_await engine::NextFrame{};
      engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(CityScene::kBuildIndex));
    }
  }
  engine::Destroy(gameObject());
}
