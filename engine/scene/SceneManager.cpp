/*
 * A static front for the current scene service, which holds the build table, the loaded scenes and
 * the events. Loads look up the scene's build entry by name or index and pass through Request,
 * which logs unknown scenes and forwards the rest. Unloads by name or index first find a loaded
 * scene, then use the handle overload. Lookups return handles, empty when nothing matches.
 */
#include "engine/scene/SceneManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneService.hpp"

namespace engine {

namespace {

// Fetched on each call and not cached, so calls follow the service that is current at that moment.
detail::SceneService& Service() { return detail::SceneService::Current(); }

void ReportUnknown(const std::string& what) {
  Debug::LogError("Scene " + what + " couldn't be loaded because it has not been added to the build settings");
}

// Shared by all four load calls. `what` only serves the error text, and null is returned for an
// unknown scene, so callers of LoadSceneAsync must test the result before polling it.
std::shared_ptr<AsyncOperation> Request(const SceneBuild* build, const std::string& what, LoadSceneMode mode,
                                        bool nextFrame) {
  if (!build) {
    ReportUnknown(what);
    return nullptr;
  }
  return Service().RequestLoad(*build, mode, nextFrame);
}

// These two complete the sentence in ReportUnknown: "Scene 'Menu' couldn't be loaded" or "Scene
// with build index 3 couldn't be loaded".
std::string Quoted(const std::string& name) { return "'" + name + "'"; }
std::string ByIndex(int index) { return "with build index " + std::to_string(index); }

}  // namespace

// A reference to the service's own table, so scenes added through it are seen by later loads.
BuildSettings& SceneManager::buildSettings() { return Service().build; }
int SceneManager::sceneCountInBuildSettings() { return Service().build.sceneCount(); }

int SceneManager::sceneCount() { return static_cast<int>(Service().LoadedScenes().size()); }

// `index` counts loaded scenes and is unrelated to the build index; out of range gives an empty
// handle.
SceneHandle SceneManager::GetSceneAt(int index) {
  const auto scenes = Service().LoadedScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return {};
  return SceneHandle(scenes[static_cast<size_t>(index)]);
}

SceneHandle SceneManager::GetSceneByName(const std::string& name) {
  // When several loaded scenes share the name, the first in the service's order is returned.
  for (Scene* s : Service().LoadedScenes())
    if (s->name() == name) return SceneHandle(s);
  return {};
}

SceneHandle SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (Scene* s : Service().LoadedScenes())
    if (s->buildIndex() == buildIndex) return SceneHandle(s);
  return {};
}

SceneHandle SceneManager::GetActiveScene() { return SceneHandle(Runtime::Current().activeScene()); }

bool SceneManager::SetActiveScene(const SceneHandle& scene) { return Service().SetActive(scene); }

// The operation is dropped, so a caller learns of an unknown scene only from the log. Passing true
// for `nextFrame` is what sets this apart from LoadSceneAsync.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Request(Service().build.Find(name), Quoted(name), mode, true);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Request(Service().build.Find(buildIndex), ByIndex(buildIndex), mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Request(Service().build.Find(name), Quoted(name), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Request(Service().build.Find(buildIndex), ByIndex(buildIndex), mode, false);
}

// A handle whose scene is gone resolves to null, and that null is passed on to the service.
bool SceneManager::UnloadScene(const SceneHandle& scene) { return Service().Unload(scene.get()); }
bool SceneManager::UnloadScene(const std::string& name) { return UnloadScene(GetSceneByName(name)); }
bool SceneManager::UnloadScene(int buildIndex) { return UnloadScene(GetSceneByBuildIndex(buildIndex)); }

// The options have no effect here; the overloads below pass them along just to match this
// signature.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const SceneHandle& scene, UnloadSceneOptions) {
  return Service().RequestUnload(scene.get());
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name, UnloadSceneOptions options) {
  return UnloadSceneAsync(GetSceneByName(name), options);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex, UnloadSceneOptions options) {
  return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex), options);
}

// Returned by reference, so listeners attach to the service's own event and not to a copy.
Event<SceneHandle, LoadSceneMode>& SceneManager::sceneLoaded() { return Service().sceneLoaded; }
Event<SceneHandle>& SceneManager::sceneUnloaded() { return Service().sceneUnloaded; }
Event<SceneHandle, SceneHandle>& SceneManager::activeSceneChanged() { return Service().activeSceneChanged; }

}  // namespace engine
