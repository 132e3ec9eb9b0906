#pragma once
// The per-runtime state behind SceneManager: the build settings, the events and the pending
// operations, which a frame-start system advances.
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/AsyncOperation.hpp"
#include "engine/scene/BuildSettings.hpp"
#include "engine/scene/SceneHandle.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine::detail {

class SceneService : public RuntimeService {
 public:
  // Before every other frame-start system, so they see the frame's scenes.
  static constexpr int kSystemOrder = -1000;
  // Frames an asynchronous load takes to reach 0.9.
  static constexpr int kLoadFrames = 3;

  SceneService();
  ~SceneService() override;
  static SceneService& Current();

  std::vector<Scene*> LoadedScenes() const;
  std::shared_ptr<AsyncOperation> RequestLoad(const SceneBuild& scene, LoadSceneMode mode, bool nextFrame);
  std::shared_ptr<AsyncOperation> RequestUnload(Scene* scene);
  bool Unload(Scene* scene);
  bool SetActive(const SceneHandle& scene);

  BuildSettings build;
  Event<SceneHandle, LoadSceneMode> sceneLoaded;
  Event<SceneHandle> sceneUnloaded;
  Event<SceneHandle, SceneHandle> activeSceneChanged;

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    bool unload = false;
    SceneBuild scene;  // a load
    LoadSceneMode mode = LoadSceneMode::Single;
    int step = 0;
    SceneHandle target;  // an unload
    bool finished = false;
  };

  void Process();
  void Activate(const SceneBuild& scene, LoadSceneMode mode);
  bool CanUnload(const Scene* scene, int pendingUnloads) const;
  // Unloads and raises sceneUnloaded; the active-scene event is the caller's.
  void UnloadNow(Scene* scene);
  void NotifyActiveChange(const SceneHandle& before);

  std::vector<Pending> pending_;
  int systemId_ = 0;
};

}  // namespace engine::detail
