#pragma once
// Scene loading in the engine's vocabulary: the scenes of the build by index and name, loaded alone
// (every other scene is unloaded, the DontDestroyOnLoad scene stays) or beside the others, at once
// or over frames with progress and held activation; unloading, the active scene, and events.
//
// Loads and asynchronous unloads happen at the start of a frame, never inside the caller: LoadScene
// takes effect at the start of the next frame; LoadSceneAsync loads over three frames (progress 0.3,
// 0.6, 0.9) and activates on the frame after that, or on the first frame after activation is allowed
// again. Activation runs the scene's builder with the new scene active, restores the active scene
// of an additive load, marks the level load time, raises activeSceneChanged when the active scene
// changed and then sceneLoaded. A builder's objects get Awake and OnEnable as it creates them and
// Start before that frame's Update.
//
// Loaded scenes are counted and numbered in load order, without the DontDestroyOnLoad scene.
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/scene/AsyncOperation.hpp"
#include "engine/scene/BuildSettings.hpp"
#include "engine/scene/SceneHandle.hpp"

namespace engine {

enum class LoadSceneMode { Single, Additive };
// Accepted for the engine's signature; a scene's objects always go with it.
enum class UnloadSceneOptions { None, UnloadAllEmbeddedSceneObjects };

class SceneManager {
 public:
  static BuildSettings& buildSettings();
  static int sceneCountInBuildSettings();

  static int sceneCount();
  // The loaded scene at this position (0 is the first loaded), or an invalid handle.
  static SceneHandle GetSceneAt(int index);
  static SceneHandle GetSceneByName(const std::string& name);
  static SceneHandle GetSceneByBuildIndex(int buildIndex);
  static SceneHandle GetActiveScene();
  // Throws std::invalid_argument for a scene that is not loaded; false for the DontDestroyOnLoad scene.
  static bool SetActiveScene(const SceneHandle& scene);

  // An unknown scene logs an error and loads nothing.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // None for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

  // At once (the scene's objects are destroyed and their memory goes at the end of the frame). False
  // for a scene that is not loaded, the DontDestroyOnLoad scene, or the last loaded scene.
  static bool UnloadScene(const SceneHandle& scene);
  static bool UnloadScene(const std::string& name);
  static bool UnloadScene(int buildIndex);
  // At the start of the next frame; none in the cases where UnloadScene gives false, or when the
  // scene is already being unloaded.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const SceneHandle& scene,
                                                          UnloadSceneOptions options = UnloadSceneOptions::None);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name,
                                                          UnloadSceneOptions options = UnloadSceneOptions::None);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex,
                                                          UnloadSceneOptions options = UnloadSceneOptions::None);

  static Event<SceneHandle, LoadSceneMode>& sceneLoaded();
  static Event<SceneHandle>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Event<SceneHandle, SceneHandle>& activeSceneChanged();
};

}  // namespace engine
