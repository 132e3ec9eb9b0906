#pragma once
// A simpler switcher that a scene may hold instead of the app flow (GameManager): it follows the game
// state with two designer-named scenes beside the main scene, the showroom on Main and the play scene
// on Init, and asks for Main once the data hub has loaded. The two switchers must not stand in one
// run, since both follow Main and Init.
//
// It runs at most one load and one unload of its own at a time; a request while one runs is dropped,
// not queued. Its loads do not wait for the activation nor set the active scene.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/scene/SceneHandle.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "gameplay/RoutineMark.hpp"

class LoadScene : public engine::MonoBehaviour {
 public:
  std::string gameplayScene;  // designer-set
  std::string showRoomName;   // designer-set

  // Main: away with the play scene, then in with the showroom.
  void IdleLoadScene();
  // Init: away with the showroom, then in with the play scene.
  void GameplayLoadScene();
  // The play scene unloaded and loaded again.
  void RestartLoadScene();
  // Dropped while an unload of this switcher runs; `onDone` runs once the unload is done.
  void UnloadSceneByName(const std::string& sceneName, std::function<void()> onDone);
  // Dropped while a load of this switcher runs.
  void LoadSceneByName(const std::string& sceneName);
  // The first loaded scene with that name, from position 0 up, and its position; none and position
  // 0 when no loaded scene bears it.
  static engine::SceneHandle GetSceneByName(const std::string& sceneName, int& sceneIndex);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnDataLoaded();
  // Unloads `away` when it stands beside the main scene, then loads `in`.
  void Swap(const std::string& away, const std::string& in);

  RoutineMark loadSceneCorutine;
  RoutineMark unloadSceneCorutine;
};
