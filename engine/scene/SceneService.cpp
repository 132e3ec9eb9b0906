/*
 * Scene requests are queued here and carried out later: RequestLoad and RequestUnload append to
 * pending_, and Process, registered as a frame-start system, walks that queue once a frame and
 * hands due loads to Activate. Unload and SetActive act at once instead. Paths that can change the
 * active scene note it beforehand and let NotifyActiveChange compare at the end. Builders and
 * event handlers may call back in at these points, so the code keeps handles and copies across
 * such calls rather than pointers or references.
 */
#include "engine/scene/SceneService.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine::detail {

SceneService::SceneService() {
  systemId_ = Runtime::Current().AddSystem(FramePhase::FrameStart, kSystemOrder, [this] { Process(); });
}

// The registered callback captures this, so it has to be removed before the service goes, as long
// as there is a current runtime to remove it from.
SceneService::~SceneService() {
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId_);
}

SceneService& SceneService::Current() { return Runtime::Current().Service<SceneService>(); }

std::vector<Scene*> SceneService::LoadedScenes() const {
  const Runtime& rt = Runtime::Current();
  std::vector<Scene*> out;
  for (const auto& scene : rt.scenes())
    if (scene->isLoaded() && !rt.IsPersistentScene(scene.get())) out.push_back(scene.get());
  return out;
}

std::shared_ptr<AsyncOperation> SceneService::RequestLoad(const SceneBuild& scene, LoadSceneMode mode,
                                                          bool nextFrame) {
  std::shared_ptr<AsyncOperation> op(new AsyncOperation());
  // Starting at 0.9 skips the stepping branch of Process, so the load can activate in the next
  // pass unless an earlier one waits.
  if (nextFrame) op->progress_ = 0.9f;
  pending_.push_back({op, false, scene, mode, 0, {}, false});
  return op;
}

bool SceneService::CanUnload(const Scene* scene, int pendingUnloads) const {
  if (!scene || !scene->isLoaded()) return false;
  if (Runtime::Current().IsPersistentScene(scene)) {
    Debug::LogError("The DontDestroyOnLoad scene can't be unloaded");
    return false;
  }
  // Unloads already promised count as done: with three scenes loaded and two unloads pending, 3 -
  // 2 = 1, and a third request is refused.
  if (static_cast<int>(LoadedScenes().size()) - pendingUnloads <= 1) {
    Debug::LogError("Unloading the last loaded scene " + scene->name() + " is not supported");
    return false;
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneService::RequestUnload(Scene* scene) {
  const SceneHandle target(scene);
  int pendingUnloads = 0;
  // Entries stay queued until Process ends, so a handler calling in during the pass can meet
  // finished ones; counting those would subtract an unload twice.
  for (const Pending& p : pending_)
    if (p.unload && !p.finished) {
      if (p.target == target) return nullptr;
      ++pendingUnloads;
    }
  if (!CanUnload(scene, pendingUnloads)) return nullptr;
  std::shared_ptr<AsyncOperation> op(new AsyncOperation());
  pending_.push_back({op, true, {}, LoadSceneMode::Single, 0, target, false});
  return op;
}

bool SceneService::Unload(Scene* scene) {
  if (!CanUnload(scene, 0)) return false;
  const SceneHandle activeBefore(Runtime::Current().activeScene());
  UnloadNow(scene);
  NotifyActiveChange(activeBefore);
  return true;
}

void SceneService::UnloadNow(Scene* scene) {
  // Taken before the unload, so listeners can still be told which scene went.
  const SceneHandle handle(scene);
  Runtime::Current().UnloadScene(scene);
  sceneUnloaded.Invoke(handle);
}

bool SceneService::SetActive(const SceneHandle& scene) {
  Runtime& rt = Runtime::Current();
  Scene* target = scene.get();
  if (!target || !target->isLoaded())
    throw std::invalid_argument("SceneManager.SetActiveScene failed; scene '" + scene.name() +
                                "' is not loaded and therefore cannot be set active");
  if (rt.IsPersistentScene(target)) return false;
  const SceneHandle before(rt.activeScene());
  rt.SetActiveScene(target);
  NotifyActiveChange(before);
  return true;
}

void SceneService::NotifyActiveChange(const SceneHandle& before) {
  const SceneHandle after(Runtime::Current().activeScene());
  if (!(after == before)) activeSceneChanged.Invoke(before, after);
}

void SceneService::Process() {
  // Handlers of the events below may request more; those start next frame. Loads complete in the
  // order they were asked for: one still loading or held keeps the later ones waiting at 0.9.
  bool earlierLoadWaits = false;
  // The count is read once, which leaves out entries appended during the pass. Indexing is needed
  // because such an append may reallocate pending_.
  for (size_t i = 0, n = pending_.size(); i < n; ++i) {
    if (pending_[i].unload) {
      pending_[i].finished = true;
      const std::shared_ptr<AsyncOperation> op = pending_[i].op;
      if (Scene* scene = pending_[i].target.get()) Unload(scene);
      op->Finish();
      continue;
    }
    Pending& load = pending_[i];
    if (load.op->progress_ < 0.9f) {
      ++load.step;
      // The last step assigns 0.9f itself, so rounding cannot leave the value below the 0.9f test
      // and cost another frame.
      load.op->progress_ = load.step >= kLoadFrames ? 0.9f : 0.9f * static_cast<float>(load.step) / kLoadFrames;
      earlierLoadWaits = true;
      continue;
    }
    // A waiting load holds back later loads, but unloads queued behind it still run.
    if (!load.op->allowActivation_ || earlierLoadWaits) {
      earlierLoadWaits = true;
      continue;
    }
    load.finished = true;
    const std::shared_ptr<AsyncOperation> op = load.op;
    // Copied out because Activate runs code that may append to pending_ and leave `load` dangling.
    const SceneBuild scene = load.scene;
    const LoadSceneMode mode = load.mode;
    op->Finish();  // done before the events, so their handlers see it
    Activate(scene, mode);
  }
  std::erase_if(pending_, [](const Pending& p) { return p.finished; });
}

void SceneService::Activate(const SceneBuild& build, LoadSceneMode mode) {
  Runtime& rt = Runtime::Current();
  const SceneHandle activeBefore(rt.activeScene());
  if (mode == LoadSceneMode::Single) {
    // Handles, since a sceneUnloaded handler may unload a scene further down this list.
    std::vector<SceneHandle> previous;
    for (Scene* s : LoadedScenes()) previous.emplace_back(s);
    for (const SceneHandle& h : previous)
      if (Scene* s = h.get()) UnloadNow(s);
  }

  const SceneHandle keepActive(rt.activeScene());
  Scene* scene = rt.CreateScene(build.name, build.buildIndex);
  const SceneHandle loaded(scene);
  rt.SetActiveScene(scene);
  if (build.build) Runtime::Guard([&] { build.build(*scene); });

  // The builder may have changed the scenes; resolve again.
  if (mode == LoadSceneMode::Additive && keepActive.get())
    rt.SetActiveScene(keepActive.get());
  else if (Scene* now = loaded.get())
    rt.SetActiveScene(now);
  rt.time().levelLoadTime = rt.time().time;

  // UnloadNow raises no active-scene event, so a single load reports one change, from the scene
  // active before it to the one active now.
  NotifyActiveChange(activeBefore);
  sceneLoaded.Invoke(loaded, mode);
}

}  // namespace engine::detail
