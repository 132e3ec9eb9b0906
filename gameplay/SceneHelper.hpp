#pragma once
// The scene swap beside the main scene. The main scene stays loaded for the whole run; beside it
// stands one scene at a time (the garage or a play scene), at position 1 of the loaded scenes. One
// swap removes that scene, frees the assets nothing uses any more, loads the requested scene
// additively, waits until it reports itself loaded (at most 3 s of real time), makes it the active
// scene, frees assets again and waits 0.5 s, then reports true to its callback and raises
// OnLoadSceneCompleted.
//
// A swap reports false, and leaves the scene beside the main scene as it stands, when the requested
// name is not a scene of the build (nothing is unloaded then) or while another swap runs (the second
// one is refused with a log line). It also reports false when the engine refuses the unload or the
// load, when the new scene is missing after its load, when it does not report itself loaded in time,
// or when it cannot be made the active scene; the scene beside the main scene may be missing then.
//
// One loader lives for the whole run, kept across scene loads; a second copy removes its own object.
// The swap itself needs no instance: DOLoadScene returns it for the caller to run inside a routine of
// its own (the app flow waits on it that way).
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"
#include "engine/scene/SceneHandle.hpp"
#include "engine/scene/SceneManager.hpp"

class SceneHelper : public engine::MonoBehaviour {
 public:
  // true: the requested scene stands beside the main scene and is the active scene.
  using Callback = std::function<void(bool)>;

  // Seconds a loaded scene has to report itself loaded, counted in real time so a paused game
  // still times out.
  static constexpr float kLoadedTimeOut = 3.0f;

  static SceneHelper* instance();
  // False from a scene's loaded or unloaded notification, true again one frame after a load.
  static bool isLoaded();
  static engine::Event<>& OnLoadSceneCompleted();
  // A swap runs, whoever runs it.
  static bool IsSwapping();

  // Runs the swap as a routine of the instance; without one nothing happens and the callback never
  // runs.
  static void LoadScene(const std::string& sceneName, Callback callback);
  // The swap, for the caller to run inside its own routine; `callback` may be empty.
  static engine::Routine DOLoadScene(std::string sceneName, Callback callback);
  // Unloads the scene at `index` of the loaded scenes when there is one, then makes the scene at
  // position 0 the active one. No callback and no event.
  static void Unload(int index);
  static engine::Routine DOUnload(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::SceneHandle scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(engine::SceneHandle scene);
};
