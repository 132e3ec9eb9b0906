/*
 * Drives the game frame by frame: it advances the clocks, starts new behaviours, catches up on
 * fixed steps, then runs updates, routines, invocations and systems in a set order before
 * destroyed objects are flushed. A component on an active object gets Awake, then OnEnable, and is
 * queued for Start, which comes before its first update. Behaviour, system and service callbacks
 * run through Guard, so one that throws is logged and the frame goes on. Callbacks may change the
 * lists being walked, hence the index loops, weak copies and deferred removal.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/RuntimeEntries.hpp"
#include "engine/core/Scene.hpp"
#include "engine/device/DeviceFacts.hpp"

namespace engine {

namespace {
Runtime* current = nullptr;
// Set on the thread that created the running runtime only, so other threads read their own null.
thread_local Runtime* currentOnThisThread = nullptr;

}  // namespace

// Copies weak handles, so callbacks can add or destroy components while the caller walks the copy.
void Runtime::Snapshot(const GameObject* go, std::vector<Ref<Component>>& out) {
  for (const auto& c : go->components_) out.emplace_back(c.get());
}

Runtime::Runtime() {
  // Thrown before `current` is touched, so the runtime already running stays in place.
  if (current) throw std::logic_error("only one engine::Runtime may run at a time");
  current = this;
  currentOnThisThread = this;
  activeScene_ = CreateScene("Untitled", -1);
}

Runtime::~Runtime() {
  // Objects first (their OnDestroy may still reach services), then services, newest first.
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  // UnloadScene only parks scenes in the graveyard; they are released here while the services
  // still exist.
  ReleaseGraveyard();
  for (auto& r : routines_) r->DestroyFrames();
  routines_.clear();
  invokes_.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
    for (auto& [type, service] : services_)
      if (service.get() == *it) service.reset();
  services_.clear();
  // Cleared only after the services are gone, because their destructors may still call Current().
  current = nullptr;
  currentOnThisThread = nullptr;
  // The device goes with the game: the next runtime starts on the default device and the system
  // calendar unless whoever starts it sets them first.
  Clock::ResetSource();
  DeviceFacts::Reset();
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine::Runtime is running");
  return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

bool Runtime::IsMainThread() { return currentOnThisThread != nullptr; }

void Runtime::Guard(const std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::Write(LogType::Exception, "unknown exception");
  }
}

// ---- frame loop ----

void Runtime::Frames(int count, float realDeltaSeconds) {
  // Quit takes effect between frames: the frame that requests it still runs to its end.
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(realDeltaSeconds);
}

void Runtime::RunFor(float seconds, float realDeltaSeconds) {
  // The small slack keeps rounding from adding a frame: 1 second at 0.25 per frame gives 4 frames.
  // The delta must be above zero, or only Quit ends the loop.
  const double end = time_.realtimeSinceStartup + seconds - 1e-9;
  while (time_.realtimeSinceStartup < end && !quitRequested_) Frame(realDeltaSeconds);
}

void Runtime::Frame(float realDelta) {
  realDelta = std::max(realDelta, 0.0f);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup += realDelta;
  // The cap applies before the scale, and to game time only. With a cap of 0.25 and a scale of 2,
  // a 1 second hitch adds 0.5 to `time` but 1 to the unscaled clocks.
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  RunStarts();
  RunSystems(FramePhase::FrameStart);
  while (time_.timeScale > 0.0f && time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) FixedStep();

  // Starts what the frame-start systems and fixed steps created, so that it gets this frame's
  // Update.
  RunStarts();
  // The count is fixed up front, so behaviours attached during the pass are left out. The pointer
  // is read by index each time, since an attach may reallocate the list, and removed entries are
  // null.
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->Update(); });
  }
  RunRoutines(RoutinePass::Update);
  RunInvokes();
  RunSystems(FramePhase::Update);
  // A behaviour created in Update falls within this count but has not started, so its first
  // LateUpdate comes next frame.
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->LateUpdate(); });
  }
  RunSystems(FramePhase::LateUpdate);
  RunRoutines(RoutinePass::EndOfFrame);
  RunSystems(FramePhase::EndOfFrame);
  // Removal and compaction wait until here, when no pass is walking the lists by index.
  FlushDestroys();
  CompactBehaviours();
  CompactSystems();
}

void Runtime::FixedStep() {
  time_.fixedTime += time_.fixedDeltaTime;
  time_.inFixedTimeStep = true;
  // What the frame start (a scene load) or the last step created starts before it steps, so it
  // gets this step's FixedUpdate; what FixedUpdate creates starts before the physics reaches it.
  RunStarts();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->FixedUpdate(); });
  }
  RunStarts();
  RunSystems(FramePhase::FixedStep);
  time_.inFixedTimeStep = false;
  RunRoutines(RoutinePass::Fixed);
}

void Runtime::RunStarts() {
  // Starts may enable more behaviours; run until none is pending.
  while (!pendingStarts_.empty()) {
    // The batch is moved out so that a Start which enables others appends to a fresh list, handled
    // by the next round.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      // One disabled before its turn is dropped here; CallEnable queues it again when it is next
      // enabled.
      Behaviour* b = ref.get();
      // A behaviour whose object is already on its way out never starts.
      if (!b || b->started_ || !b->enabledCalled_ || IsDestroyPending(b)) continue;
      // Set before the call, so a Start that disables and re-enables its own behaviour does not
      // queue it a second time.
      b->started_ = true;
      Guard([b] { b->Start(); });
    }
  }
}

// Unlike the update passes this does not ask for `started_`, so enabled behaviours still waiting
// for Start are called too.
void Runtime::ForEachBehaviour(const std::function<void(Behaviour*)>& call) {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_) Guard([&] { call(b); });
  }
}

// Closes the gaps in place and keeps the order, rewriting each slot to match: [A, null, B] becomes
// [A, B] and B's slot goes from 2 to 1.
void Runtime::CompactBehaviours() {
  if (!behavioursDirty_) return;
  size_t out = 0;
  for (Behaviour* b : behaviours_)
    if (b) {
      b->slot_ = static_cast<int>(out);
      behaviours_[out++] = b;
    }
  behaviours_.resize(out);
  behavioursDirty_ = false;
}

void Runtime::CompactSystems() {
  std::erase_if(systems_, [](const auto& s) { return s->removed; });
}

// ---- systems ----

int Runtime::AddSystem(FramePhase phase, int order, std::function<void()> run) {
  const int id = nextSystemId_++;
  auto entry = std::make_unique<SystemEntry>(SystemEntry{id, phase, order, std::move(run)});
  // upper_bound puts the new system after those of equal phase and order, so ties run in the order
  // they were added.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), entry, [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  systems_.insert(at, std::move(entry));
  return id;
}

// Only marks the entry, so a system may remove itself while its own function is running;
// CompactSystems erases it at the frame's end.
void Runtime::RemoveSystem(int id) {
  for (auto& s : systems_)
    if (s->id == id) s->removed = true;
}

void Runtime::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    // The entry is held by pointer, so this reference survives an insertion that moves the
    // vector's elements.
    SystemEntry& system = *systems_[i];
    if (system.phase != phase || system.removed) continue;
    Guard(system.run);
    // A system added during the pass is inserted in order and moves this one right; find it again
    // so that it does not run twice. Systems added ahead of it start on the next pass.
    while (i < systems_.size() && systems_[i].get() != &system) ++i;
  }
}

// ---- application events ----

void Runtime::SetApplicationPaused(bool paused) {
  // Set before the hooks so that they read the new state; behaviours hear of it before services.
  paused_ = paused;
  ForEachBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
  ForEachService([paused](RuntimeService* s) { s->OnApplicationPause(paused); });
}

void Runtime::SetApplicationFocus(bool focused) {
  focused_ = focused;
  ForEachBehaviour([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
  ForEachService([focused](RuntimeService* s) { s->OnApplicationFocus(focused); });
}

void Runtime::Quit() {
  if (quitRequested_) return;
  // Set first, so a hook that calls Quit again returns at once and the hooks run only once.
  quitRequested_ = true;
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
  ForEachService([](RuntimeService* s) { s->OnApplicationQuit(); });
}

void Runtime::ForEachService(const std::function<void(RuntimeService*)>& call) {
  // A hook may create another service; that one joins the walk.
  for (size_t i = 0; i < serviceOrder_.size(); ++i) {
    RuntimeService* s = serviceOrder_[i];
    Guard([&] { call(s); });
  }
}

// ---- scenes ----

Scene* Runtime::CreateScene(const std::string& name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
  return scenes_.back().get();
}

void Runtime::UnloadScene(Scene* scene) {
  if (!scene) return;
  // The list is read again each round because OnDestroy callbacks may add or remove roots.
  while (!scene->roots_.empty()) {
    GameObject* root = scene->roots_.back().get();
    DestroyImmediate(root);
  }
  scene->isLoaded_ = false;
  // The objects and the scene are freed with the frame's other destroyed objects: the unload may come
  // from a callback of one of them.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  if (scene == persistent_) persistent_ = nullptr;
  if (scene == activeScene_) activeScene_ = nullptr;
  if (it != scenes_.end()) {
    sceneGraveyard_.push_back(std::move(*it));
    scenes_.erase(it);
  }
  // The first remaining scene other than the persistent one takes over; if there is none, no scene
  // is active.
  if (!activeScene_)
    for (auto& s : scenes_)
      if (s.get() != persistent_) {
        activeScene_ = s.get();
        break;
      }
}

Scene* Runtime::persistentScene() {
  if (!persistent_) persistent_ = CreateScene("DontDestroyOnLoad", -1);
  return persistent_;
}

// The flag keeps an object from being listed twice between two calls of TakeWritten.
void Runtime::NoteWritten(GameObject* go) {
  if (!watchWrites_ || go->writtenNoted_) return;
  go->writtenNoted_ = true;
  written_.emplace_back(go);
}

void Runtime::TakeWritten(std::vector<Ref<GameObject>>& out) {
  out.clear();
  // The swap hands the caller's emptied buffer back for reuse. Objects destroyed since they were
  // noted stay in the list as empty handles.
  out.swap(written_);
  for (const Ref<GameObject>& ref : out)
    if (GameObject* go = ref.get()) go->writtenNoted_ = false;
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroyed_) return;
  Transform* root = go->transform()->root();
  GameObject* top = root->gameObject();
  // Only whole hierarchies move between scenes: a child takes its root along.
  if (top != go)
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + go->name() + "' is kept with its root '" +
                      top->name() + "'");
  Scene* target = persistentScene();
  if (top->scene_ == target) return;
  auto& from = top->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == top; });
  if (it == from.end()) return;
  // Ownership moves before the erase; erasing first would destroy the object. The check above
  // ensures that the two root lists differ.
  target->roots_.push_back(std::move(*it));
  from.erase(it);
  // Every object stores its own scene pointer, so inactive descendants must be updated as well.
  VisitHierarchy(top, true, [target](GameObject* o) {
    o->scene_ = target;
    return true;
  });
}

// A visitor that returns false ends the search across all scenes. Roots are copied, but the scene
// list is walked in place, so the visitor must not create or unload scenes.
void Runtime::VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
  for (const auto& scene : scenes_) {
    const auto roots = scene->GetRootGameObjects();
    for (GameObject* root : roots)
      if (!VisitHierarchy(root, includeInactive, visit)) return;
  }
}

// ---- lifecycle ----

void Runtime::CallEnable(Behaviour* b) {
  // Set before OnEnable, so a behaviour that disables itself there still gets its OnDisable.
  b->enabledCalled_ = true;
  Guard([b] { b->OnEnable(); });
  if (!b->started_) pendingStarts_.emplace_back(b);
}

void Runtime::CallDisable(Behaviour* b) {
  b->enabledCalled_ = false;
  Guard([b] { b->OnDisable(); });
}

void Runtime::OnComponentAttached(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  // Behaviours without frame calls stay out of this list, and so out of the application events
  // too.
  if (b && b->frameCalls_) {
    b->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  GameObject* go = c->gameObject_;
  // On an inactive object Awake waits for OnObjectActivated.
  if (!go->activeInHierarchy_) return;
  Ref<Component> alive(c);
  c->awoken_ = true;
  if (b) Guard([b] { b->Awake(); });
  // Awake may have destroyed or disabled the component, deactivated its object or already caused
  // the enable, so each is checked again.
  if (b && alive && !c->destroyed_ && go->activeInHierarchy_ && b->enabled_ && !b->enabledCalled_) CallEnable(b);
}

void Runtime::OnObjectActivated(GameObject* go) {
  ScratchPool<Ref<Component>>::Lease components(componentCopies_);
  Snapshot(go, components.list());
  for (auto& ref : components.list()) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
    // An earlier component's callback switched the object off; the rest wait for the next
    // activation.
    if (!go->activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!c->awoken_) {
      c->awoken_ = true;
      if (b) Guard([b] { b->Awake(); });
    }
    if (b && ref && !c->destroyed_ && go->activeInHierarchy_ && b->enabled_ && !b->enabledCalled_) CallEnable(b);
  }
}

void Runtime::OnObjectDeactivated(GameObject* go) {
  ScratchPool<Ref<Component>>::Lease components(componentCopies_);
  Snapshot(go, components.list());
  for (auto& ref : components.list()) {
    auto* b = dynamic_cast<Behaviour*>(ref.get());
    if (!b) continue;
    if (b->enabledCalled_) CallDisable(b);
    // Routines stop even on a disabled behaviour, since they depend on the object being active;
    // pending invocations are left alone.
    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) StopRoutines(mb);
  }
}

// `enabled_` is the wanted state and `enabledCalled_` the one last reported, so a callback runs
// only when they differ. On an inactive object nothing runs; activation reads `enabled_` later.
void Runtime::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject_;
  if (!go || !go->activeInHierarchy_ || b->destroyed_) return;
  if (b->enabled_ && !b->enabledCalled_)
    CallEnable(b);
  else if (!b->enabled_ && b->enabledCalled_)
    CallDisable(b);
}

}  // namespace engine
