#pragma once
// The engine's frame loop and the owner of everything in a running game: scenes and their objects,
// the behaviour list, routines, invocations, deferred destroys, frame systems and services.
//
// One frame, in order:
//   pending Starts; frame-start systems;
//   fixed steps, as many as the scaled time needs, each: FixedUpdate, fixed-step systems (tweens,
//     physics, contacts), routines waiting for the fixed step;
//   pending Starts; Update; routines; invocations; update systems (tweens);
//   LateUpdate; late systems; end-of-frame routines; end-of-frame systems; deferred destroys.
//
// The loop never reads the wall clock: the caller passes each frame's real duration.
//
// A runtime is one fresh game: every per-runtime service (and every class's static state kept
// through PerRuntime) starts with it and dies with it. When it ends it also puts the process-wide
// device back (the calendar source and DeviceFacts), so the next runtime starts on a fresh device
// unless its starter sets one up first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/ScratchPool.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
class Scene;
enum class RoutinePass;

enum class FramePhase { FrameStart, FixedStep, Update, LateUpdate, EndOfFrame };

// Per-runtime state of an engine module (physics world, tween manager, scene manager, ...), created
// on first use and destroyed after every object has been destroyed. The application events reach
// services after every behaviour, in the order the services were created.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that is running; there is one at a time.
  static Runtime& Current();
  static bool HasCurrent();
  // True on the thread that created the running runtime (the main thread); safe to ask from any thread.
  static bool IsMainThread();

  void Frame(float realDeltaSeconds);
  // Runs frames of a fixed real duration.
  void Frames(int count, float realDeltaSeconds = 1.0f / 60.0f);
  // Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float realDeltaSeconds = 1.0f / 60.0f);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Application events, sent to every behaviour.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool isPaused() const { return paused_; }
  bool isFocused() const { return focused_; }

  // Scenes.
  Scene* CreateScene(const std::string& name, int buildIndex);
  // Destroys every object of the scene at once and removes it; the memory goes at the end of the frame.
  void UnloadScene(Scene* scene);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  // The hidden scene that objects marked DontDestroyOnLoad live in; created on first use.
  Scene* persistentScene();
  bool IsPersistentScene(const Scene* scene) const { return scene && scene == persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  void DontDestroyOnLoad(GameObject* go);

  // Destruction: deferred to the end of the frame, or at once.
  void Destroy(GameObject* go, float delaySeconds = 0.0f);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);

  // Frame systems: callbacks run at a phase, lower `order` first. Returns an id for RemoveSystem.
  int AddSystem(FramePhase phase, int order, std::function<void()> run);
  void RemoveSystem(int id);

  template <class T>
  T& Service() {
    auto& slot = services_[&ServiceKey<T>::id];
    if (!slot) {
      slot = std::make_unique<T>();
      serviceOrder_.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  // The service when it exists, without making it (safe while the services are being destroyed).
  template <class T>
  T* FindService() {
    auto it = services_.find(&ServiceKey<T>::id);
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Every live object, depth first, scene by scene.
  void VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;

  // Runs a callback with the engine's exception boundary: an exception is logged and ends the callback.
  static void Guard(const std::function<void()>& callback);

  // Routines and invocations; MonoBehaviour calls these.
  Coroutine StartRoutine(MonoBehaviour* owner, Routine routine);
  void StopRoutine(Coroutine routine);
  void StopRoutines(const MonoBehaviour* owner);
  bool IsRoutineRunning(Coroutine routine) const;
  void AddInvoke(MonoBehaviour* owner, const std::string& name, float delay, float rate, std::function<void()> action);
  void CancelInvokes(const MonoBehaviour* owner, const std::string* name);
  bool IsInvoking(const MonoBehaviour* owner, const std::string* name) const;

  // Objects whose pose, parent or layer was written, for a consumer (the physics) that asked for
  // them with WatchWrites: each object is listed once until the list is taken.
  void WatchWrites() { watchWrites_ = true; }
  void NoteWritten(GameObject* go);
  // Hands over the listed objects (some may be gone by now) and starts a new list.
  void TakeWritten(std::vector<Ref<GameObject>>& out);

  // Lifecycle plumbing for GameObject.
  void OnComponentAttached(Component* c);
  void OnObjectActivated(GameObject* go);
  void OnObjectDeactivated(GameObject* go);
  void OnBehaviourEnabledChanged(Behaviour* b);
  // Where switching an object on or off copies its children to walk them.
  ScratchPool<Ref<GameObject>>& childCopies() { return childCopies_; }

 private:
  struct RoutineEntry;
  struct InvokeEntry;
  struct SystemEntry {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> run;
    bool removed = false;  // dropped from the list at the end of the frame, never while it may run
  };

  void RunStarts();
  void RunSystems(FramePhase phase);
  void ForEachBehaviour(const std::function<void(Behaviour*)>& call);
  void ForEachService(const std::function<void(RuntimeService*)>& call);
  void FixedStep();
  void RunRoutines(RoutinePass pass);
  void AdvanceRoutine(RoutineEntry& entry);
  void RunInvokes();
  void FlushDestroys();
  void CompactBehaviours();
  void CompactSystems();
  void CallEnable(Behaviour* b);
  void CallDisable(Behaviour* b);
  void DestroyTree(GameObject* go);
  // OnDestroy, then stops the behaviour's routines and invocations and takes it off the frame.
  void RetireBehaviour(Behaviour* b);
  void ExpireTree(GameObject* go);
  void ReleaseGraveyard();
  void Unlist(Behaviour* b);  // takes a behaviour out of the per-frame list
  static bool IsDestroyPending(const Component* c);
  // Fills `out` with handles to the object's components, for a walk whose callbacks may add or
  // destroy some.
  static void Snapshot(const GameObject* go, std::vector<Ref<Component>>& out);

  TimeState time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistent_ = nullptr;

  std::vector<Behaviour*> behaviours_;
  bool behavioursDirty_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  bool watchWrites_ = false;
  std::vector<Ref<GameObject>> written_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;

  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // Destroyed objects are freed only at the end of the frame, so a callback that destroys its own
  // object never runs on freed memory.
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<Scene>> sceneGraveyard_;

  // Held by pointer so that a system added or removed while the list runs never moves a running one.
  std::vector<std::unique_ptr<SystemEntry>> systems_;
  int nextSystemId_ = 1;
  // One key per service type, by the address of a per-type object: type names cannot serve, as
  // every anonymous-namespace `Statics` of the game shares one name under some compilers.
  template <class T>
  struct ServiceKey {
    static constexpr char id = 0;
  };
  std::unordered_map<const void*, std::unique_ptr<RuntimeService>> services_;
  std::vector<RuntimeService*> serviceOrder_;

  // Reused by the lifecycle walks, so that switching objects on and off allocates nothing.
  ScratchPool<Ref<Component>> componentCopies_;
  ScratchPool<Ref<GameObject>> childCopies_;

  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
};

// Engine-wide helpers in the engine's vocabulary.
inline void Destroy(GameObject* go, float delaySeconds = 0.0f) { Runtime::Current().Destroy(go, delaySeconds); }
inline void Destroy(Component* c) { Runtime::Current().Destroy(c); }
inline void DestroyImmediate(GameObject* go) { Runtime::Current().DestroyImmediate(go); }
inline void DestroyImmediate(Component* c) { Runtime::Current().DestroyImmediate(c); }
inline void DontDestroyOnLoad(GameObject* go) { Runtime::Current().DontDestroyOnLoad(go); }

}  // namespace engine
