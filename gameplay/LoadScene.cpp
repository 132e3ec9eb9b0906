/*
 * Swaps two named scenes as the game state changes. Loaded data leads to a request for Main, and
 * the state event then starts a swap: the old scene is unloaded first, and its completion callback
 * starts the load of the new one. Each of the two coroutines holds a mark while it runs, and a
 * request that finds its mark taken is dropped.
 */
#include "gameplay/LoadScene.hpp"

#include "data/DataManager.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"

void LoadScene::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &LoadScene::OnGameStateChanged);
  DataManager::OnLoaded().Add(this, &LoadScene::OnDataLoaded);
}

void LoadScene::OnDestroy() {
  // Mirrors Awake, so neither event calls into a destroyed object.
  GameStateManager::OnGameStateChanged().Remove(this, &LoadScene::OnGameStateChanged);
  DataManager::OnLoaded().Remove(this, &LoadScene::OnDataLoaded);
}

void LoadScene::OnDataLoaded() { GameStateManager::Main(false); }

void LoadScene::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  if (current == GameState::Main) IdleLoadScene();
  if (current == GameState::Init) GameplayLoadScene();
}

void LoadScene::IdleLoadScene() { Swap(gameplayScene, showRoomName); }
void LoadScene::GameplayLoadScene() { Swap(showRoomName, gameplayScene); }

// The load hangs on the unload's callback: if the unload is dropped or cannot start, nothing is
// loaded.
void LoadScene::RestartLoadScene() {
  UnloadSceneByName(gameplayScene, [this] { LoadSceneByName(gameplayScene); });
}

void LoadScene::Swap(const std::string& away, const std::string& in) {
  int index = 0;
  // Position 0 is the main scene's and is never unloaded here. A scene that is not loaded also
  // reports 0, and then the new one is loaded directly.
  if (GetSceneByName(away, index).IsValid() && index > 0) {
    // Copies the name, because the callback runs frames later, when the caller's string may be
    // gone.
    UnloadSceneByName(away, [this, in] { LoadSceneByName(in); });
  } else {
    LoadSceneByName(in);
  }
}

engine::SceneHandle LoadScene::GetSceneByName(const std::string& sceneName, int& sceneIndex) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::SceneHandle scene = engine::SceneManager::GetSceneAt(i);
    if (scene.name() == sceneName) {
      sceneIndex = i;
      return scene;
    }
  }
  sceneIndex = 0;
  return {};
}

void LoadScene::LoadSceneByName(const std::string& sceneName) {
  if (loadSceneCorutine.running()) return;
  // Everything is passed as a parameter, which the coroutine's frame keeps. Captures would die
  // with the temporary lambda at the first suspension.
  StartCoroutine([](LoadScene* self, std::string name) -> engine::Routine {
    // Lives in the coroutine's frame, so the mark is held until the routine ends, by whichever
    // path.
    const RoutineMark::Token running = self->loadSceneCorutine.Take(name);
    auto load = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (!load) co_return;  // not a scene of the build; the engine has logged it
    // While activation is withheld the progress stops at 0.9, which is why the loop below does not
    // wait for 1.
    load->set_allowSceneActivation(false);
    while (load->progress() < 0.9f) co_await engine::NextFrame{};
    load->set_allowSceneActivation(true);
  }(this, sceneName));
}

void LoadScene::UnloadSceneByName(const std::string& sceneName, std::function<void()> onDone) {
  if (unloadSceneCorutine.running()) return;
  StartCoroutine([](LoadScene* self, std::string name, std::function<void()> done) -> engine::Routine {
    const RoutineMark::Token running = self->unloadSceneCorutine.Take(name);
    auto unload = engine::SceneManager::UnloadSceneAsync(name, engine::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    // Leaves without running the callback, so a load that was to follow does not happen.
    if (!unload) co_return;  // not loaded, or already on its way out
    while (!unload->isDone()) co_await engine::NextFrame{};
    if (done) done();
  }(this, sceneName, std::move(onDone)));
}
