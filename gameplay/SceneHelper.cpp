/*
 * Replaces the scene beside the main one through coroutines that wait out the engine's
 * asynchronous unload and load. LoadScene and Unload just start a routine on the instance, while
 * DOLoadScene and DOUnload work with static state alone, so another routine can await them. A swap
 * holds its mark until its routine ends, and its failures are reported as false. The isLoaded flag
 * follows the scene notifications instead; the swap polls the scene handle itself.
 */
#include "gameplay/SceneHelper.hpp"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/PersistentSingleton.hpp"
#include "gameplay/RoutineMark.hpp"

namespace {

struct Statics {
  engine::Ref<SceneHelper> instance;
  bool isLoaded = false;
  engine::Event<> onLoadSceneCompleted;
  RoutineMark swap;  // the swap that runs, whoever runs it
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Polled once per frame: the loading or unloading work, then the whole operation.
engine::Routine WaitFor(std::shared_ptr<engine::AsyncOperation> operation) {
  while (operation->progress() < 0.9f) co_await engine::NextFrame{};
  while (!operation->isDone()) co_await engine::NextFrame{};
}

engine::Routine FreeUnusedAssets() { co_await WaitFor(engine::Resources::UnloadUnusedAssets()); }

// An empty callback is allowed, and calling an empty std::function would throw.
void Report(const SceneHelper::Callback& callback, bool success) {
  if (callback) callback(success);
}

// Logs and reports but cannot end the calling routine, so each call is followed by co_return.
void Fail(const SceneHelper::Callback& callback, const std::string& sceneName, const std::string& why) {
  engine::Debug::LogError("SceneHelper: the swap to '" + sceneName + "' failed: " + why);
  Report(callback, false);
}

// Makes the swapped-in scene the active one; an error of the engine is logged and gives false.
bool Activate(const engine::SceneHandle& scene) {
  try {
    if (engine::SceneManager::SetActiveScene(scene)) return true;
    engine::Debug::LogError("SceneHelper: '" + scene.name() + "' cannot be the active scene");
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
  return false;
}

}  // namespace

SceneHelper* SceneHelper::instance() { return statics().instance.get(); }
bool SceneHelper::isLoaded() { return engine::PerRuntime<Statics>::Peek().isLoaded; }
engine::Event<>& SceneHelper::OnLoadSceneCompleted() { return statics().onLoadSceneCompleted; }
bool SceneHelper::IsSwapping() { return engine::PerRuntime<Statics>::Peek().swap.running(); }

void SceneHelper::LoadScene(const std::string& sceneName, Callback callback) {
  if (SceneHelper* self = instance()) self->StartCoroutine(DOLoadScene(sceneName, std::move(callback)));
}

// Both parameters are taken by value because the routine's frame must own them: a reference could
// dangle after the first co_await.
engine::Routine SceneHelper::DOLoadScene(std::string sceneName, Callback callback) {
  using engine::SceneManager;
  // Tested before Take, which overwrites the mark: a second token would replace the first, and its
  // release would make IsSwapping false while the first swap still ran.
  if (statics().swap.running()) {
    engine::Debug::LogWarning("SceneHelper: the swap to '" + sceneName + "' is refused while the swap to '" +
                              statics().swap.what() + "' runs");
    Report(callback, false);
    co_return;
  }
  // Otherwise unread, this local keeps the mark alive in the routine's frame until any exit, so no
  // path has to clear it.
  const RoutineMark::Token running = statics().swap.Take(sceneName);
  // Checked before anything is unloaded, so a wrong name leaves the scene beside the main scene.
  if (!SceneManager::buildSettings().Find(sceneName)) {
    Fail(callback, sceneName, "no scene of the build bears that name");
    co_return;
  }
  co_await engine::WaitForSeconds{0.125f};

  if (SceneManager::sceneCount() >= 2) {
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1),
                                                 engine::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    if (!unload) {
      Fail(callback, sceneName, "the scene beside the main scene cannot be unloaded");
      co_return;
    }
    // Awaited before the load so that the new scene takes position 1; with the old one still
    // there, GetSceneAt(1) below would return the old scene.
    co_await WaitFor(unload);
    co_await engine::WaitForSeconds{0.125f};
    co_await FreeUnusedAssets();
  }

  auto load = SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  if (!load) {
    Fail(callback, sceneName, "the engine refused the load");
    co_return;
  }
  load->set_allowSceneActivation(true);
  co_await WaitFor(load);
  co_await engine::WaitForSeconds{0.125f};

  if (SceneManager::sceneCount() < 2) {
    Fail(callback, sceneName, "the scene is missing after its load");
    co_return;
  }
  const engine::SceneHandle scene = SceneManager::GetSceneAt(1);
  co_await engine::WaitForEndOfFrame{};
  // Each pass subtracts the current frame's time before testing: with frames of 0.5 s the sixth
  // pass reaches 0 and fails. A scene already loaded skips the loop.
  for (float timeLeft = kLoadedTimeOut; !scene.isLoaded();) {
    timeLeft -= engine::Time::unscaledDeltaTime();
    if (timeLeft <= 0.0f) {
      Fail(callback, sceneName, "the scene did not report itself loaded in time");
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (!Activate(scene)) {
    Fail(callback, sceneName, "the scene cannot be made active");
    co_return;
  }

  co_await FreeUnusedAssets();
  co_await engine::WaitForSeconds{0.5f};
  // The mark is still held here, so IsSwapping reads true inside the callback and the event's
  // listeners. The callback comes first, and the event is raised on success alone.
  Report(callback, true);
  statics().onLoadSceneCompleted.Invoke();
}

void SceneHelper::Unload(int index) {
  if (SceneHelper* self = instance()) self->StartCoroutine(DOUnload(index));
}

engine::Routine SceneHelper::DOUnload(int index) {
  using engine::SceneManager;
  if (index < SceneManager::sceneCount()) {
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(index),
                                                 engine::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    // A refused unload ends the routine before scene 0 is made active; an index past the last
    // scene skips the unload yet still reaches Activate.
    if (!unload) co_return;
    co_await WaitFor(unload);
    co_await engine::WaitForSeconds{0.25f};
    co_await FreeUnusedAssets();
  }
  Activate(SceneManager::GetSceneAt(0));
  co_await FreeUnusedAssets();
  co_await engine::WaitForSeconds{0.25f};
}

void SceneHelper::Awake() {
  if (!ClaimPersistentInstance(statics().instance, this)) return;
  engine::SceneManager::sceneLoaded().Add(this, &SceneHelper::OnSceneLoaded);
  engine::SceneManager::sceneUnloaded().Add(this, &SceneHelper::OnSceneUnloaded);
}

void SceneHelper::OnDestroy() {
  if (statics().instance.get() != this) return;
  engine::SceneManager::sceneLoaded().Remove(this, &SceneHelper::OnSceneLoaded);
  engine::SceneManager::sceneUnloaded().Remove(this, &SceneHelper::OnSceneUnloaded);
}

void SceneHelper::OnSceneLoaded(engine::SceneHandle scene, engine::LoadSceneMode) {
  engine::Debug::Log("OnSceneLoaded: " + scene.name());
  statics().isLoaded = false;
  // The lambda captures nothing: the closure is a temporary gone before the routine resumes, so a
  // captured value would dangle.
  StartCoroutine([]() -> engine::Routine {
    co_await engine::NextFrame{};
    statics().isLoaded = true;
  }());
}

void SceneHelper::OnSceneUnloaded(engine::SceneHandle scene) {
  engine::Debug::Log("OnSceneUnloaded: " + scene.name());
  statics().isLoaded = false;
}
