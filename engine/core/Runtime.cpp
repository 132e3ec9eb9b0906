#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
Runtime* current = nullptr;

Routine::promise_type& PromiseOf(std::coroutine_handle<> h) {
  return Routine::Handle::from_address(h.address()).promise();
}

enum RoutinePass { kUpdatePass, kFixedPass, kEndOfFramePass };
}  // namespace

// Callbacks may add or destroy components; walk a copy that notices the destroyed ones.
std::vector<Ref<Component>> Runtime::Snapshot(const GameObject* go) {
  std::vector<Ref<Component>> out;
  out.reserve(go->components_.size());
  for (const auto& c : go->components_) out.emplace_back(c.get());
  return out;
}

struct Runtime::RoutineEntry {
  std::uint64_t id;
  Ref<MonoBehaviour> owner;
  const MonoBehaviour* ownerRaw;
  std::vector<std::coroutine_handle<>> stack;  // nested routines, innermost last
  bool stopped = false;
  bool running = false;

  void DestroyFrames() {
    while (!stack.empty()) {
      stack.back().destroy();
      stack.pop_back();
    }
  }
};

struct Runtime::InvokeEntry {
  const MonoBehaviour* ownerRaw;
  Ref<MonoBehaviour> owner;
  std::string name;
  double due;
  float rate;  // <= 0 for a one-shot invocation
  std::function<void()> action;
  bool cancelled = false;
};

namespace detail {
double RoutineGameTime() { return Runtime::Current().time().time; }
double RoutineRealTime() { return Runtime::Current().time().realtimeSinceStartup; }
int RoutineFrame() { return Runtime::Current().time().frameCount; }
}  // namespace detail

Runtime::Runtime() {
  if (current) throw std::logic_error("only one engine::Runtime may run at a time");
  current = this;
  activeScene_ = CreateScene("Untitled", -1);
}

Runtime::~Runtime() {
  // Objects first (their OnDestroy may still reach services), then services, newest first.
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  graveyard_.clear();
  componentGraveyard_.clear();
  for (auto& r : routines_) r->DestroyFrames();
  routines_.clear();
  invokes_.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
    for (auto& [type, service] : services_)
      if (service.get() == *it) service.reset();
  services_.clear();
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine::Runtime is running");
  return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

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
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(realDeltaSeconds);
}

void Runtime::RunFor(float seconds, float realDeltaSeconds) {
  const double end = time_.realtimeSinceStartup + seconds - 1e-9;
  while (time_.realtimeSinceStartup < end && !quitRequested_) Frame(realDeltaSeconds);
}

void Runtime::Frame(float realDelta) {
  realDelta = std::max(realDelta, 0.0f);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup += realDelta;
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  RunStarts();
  RunSystems(FramePhase::FrameStart);
  while (time_.timeScale > 0.0f && time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) FixedStep();

  RunStarts();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->Update(); });
  }
  RunRoutines(kUpdatePass);
  RunInvokes();
  RunSystems(FramePhase::Update);
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->LateUpdate(); });
  }
  RunSystems(FramePhase::LateUpdate);
  RunRoutines(kEndOfFramePass);
  RunSystems(FramePhase::EndOfFrame);
  FlushDestroys();
  CompactBehaviours();
}

void Runtime::FixedStep() {
  time_.fixedTime += time_.fixedDeltaTime;
  time_.inFixedTimeStep = true;
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_ && b->started_) Guard([b] { b->FixedUpdate(); });
  }
  RunSystems(FramePhase::FixedStep);
  time_.inFixedTimeStep = false;
  RunRoutines(kFixedPass);
}

void Runtime::RunStarts() {
  // Starts may enable more behaviours; run until none is pending.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b || b->started_ || !b->enabledCalled_) continue;
      b->started_ = true;
      Guard([b] { b->Start(); });
    }
  }
}

void Runtime::ForEachBehaviour(const std::function<void(Behaviour*)>& call) {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enabledCalled_) Guard([&] { call(b); });
  }
}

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
  std::erase_if(systems_, [](const SystemEntry& s) { return !s.run; });
}

// ---- systems ----

int Runtime::AddSystem(FramePhase phase, int order, std::function<void()> run) {
  const int id = nextSystemId_++;
  SystemEntry entry{id, phase, order, std::move(run)};
  auto at = std::upper_bound(systems_.begin(), systems_.end(), entry, [](const SystemEntry& a, const SystemEntry& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  systems_.insert(at, std::move(entry));
  return id;
}

void Runtime::RemoveSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.run = nullptr;
  behavioursDirty_ = true;
}

void Runtime::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase || !systems_[i].run) continue;
    auto run = systems_[i].run;  // the system may remove itself
    Guard(run);
  }
}

// ---- application events ----

void Runtime::SetApplicationPaused(bool paused) {
  paused_ = paused;
  ForEachBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Runtime::SetApplicationFocus(bool focused) {
  ForEachBehaviour([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Runtime::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---- scenes ----

Scene* Runtime::CreateScene(const std::string& name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
  return scenes_.back().get();
}

void Runtime::UnloadScene(Scene* scene) {
  if (!scene) return;
  while (!scene->roots_.empty()) {
    GameObject* root = scene->roots_.back().get();
    DestroyImmediate(root);
  }
  scene->isLoaded_ = false;
  graveyard_.clear();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  if (scene == persistent_) persistent_ = nullptr;
  if (scene == activeScene_) activeScene_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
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

void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroyed_) return;
  Transform* root = go->transform()->root();
  GameObject* top = root->gameObject();
  Scene* target = persistentScene();
  if (top->scene_ == target) return;
  auto& from = top->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == top; });
  if (it == from.end()) return;
  target->roots_.push_back(std::move(*it));
  from.erase(it);
  VisitHierarchy(top, true, [target](GameObject* o) {
    o->scene_ = target;
    return true;
  });
}

void Runtime::VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
  for (const auto& scene : scenes_) {
    const auto roots = scene->GetRootGameObjects();
    for (GameObject* root : roots)
      if (!VisitHierarchy(root, includeInactive, visit)) return;
  }
}

// ---- lifecycle ----

void Runtime::CallEnable(Behaviour* b) {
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
  if (b) {
    b->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy_) return;
  Ref<Component> alive(c);
  c->awoken_ = true;
  if (b) Guard([b] { b->Awake(); });
  if (b && alive && !c->destroyed_ && go->activeInHierarchy_ && b->enabled_ && !b->enabledCalled_) CallEnable(b);
}

void Runtime::OnObjectActivated(GameObject* go) {
  for (auto& ref : Snapshot(go)) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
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
  for (auto& ref : Snapshot(go)) {
    auto* b = dynamic_cast<Behaviour*>(ref.get());
    if (!b) continue;
    if (b->enabledCalled_) CallDisable(b);
    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) StopRoutines(mb);
  }
}

void Runtime::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject_;
  if (!go || !go->activeInHierarchy_ || b->destroyed_) return;
  if (b->enabled_ && !b->enabledCalled_)
    CallEnable(b);
  else if (!b->enabled_ && b->enabledCalled_)
    CallDisable(b);
}

// ---- destruction ----

void Runtime::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->destroyed_) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(go), time_.time + delaySeconds});
    return;
  }
  if (go->destroyQueued_) return;
  go->destroyQueued_ = true;
  destroyQueue_.emplace_back(go);
}

void Runtime::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.emplace_back(c);
}

void Runtime::FlushDestroys() {
  for (auto& d : delayedDestroys_)
    if (d.target && time_.time >= d.due) Destroy(d.target.get());
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return !d.target || time_.time >= d.due; });
  // Destroying may queue more destroys; drain until quiet.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) DestroyImmediate(go);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyImmediate(c);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

void Runtime::DestroyTree(GameObject* root) {
  std::vector<Ref<GameObject>> tree;
  VisitHierarchy(root, true, [&](GameObject* go) {
    tree.emplace_back(go);
    return true;
  });
  const bool wasActive = root->activeInHierarchy_;
  for (auto& ref : tree) ref->destroyed_ = true;
  if (wasActive)
    for (auto& ref : tree) {
      if (!ref) continue;
      ref->activeInHierarchy_ = false;
      OnObjectDeactivated(ref.get());
    }
  for (auto& ref : tree) {
    if (!ref) continue;
    for (auto& c : ref->components_) {
      c->destroyed_ = true;
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b) continue;
      if (b->awoken_) Guard([b] { b->OnDestroy(); });
      if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) {
        StopRoutines(mb);
        CancelInvokes(mb, nullptr);
      }
      if (b->slot_ >= 0) {
        behaviours_[static_cast<size_t>(b->slot_)] = nullptr;
        b->slot_ = -1;
        behavioursDirty_ = true;
      }
    }
  }
}

void Runtime::DestroyImmediate(GameObject* go) {
  if (!go || go->destroyed_) return;
  DestroyTree(go);
  // Detach from the owner and expire every handle in the tree; the memory goes at the end of the frame.
  auto& from = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  // Every object of the tree is flagged destroyed by now (which VisitHierarchy skips), so walk it here.
  const std::function<void(GameObject*)> expire = [&expire](GameObject* o) {
    for (auto& c : o->components_) c->ExpireHandles();
    o->transform_->ExpireHandles();
    o->ExpireHandles();
    for (auto& child : o->children_) expire(child.get());
  };
  expire(owned.get());
  graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* go = c->gameObject_;
  if (c == go->transform()) {
    Debug::LogError("Can't destroy Transform component of '" + go->name() + "'. Destroy the GameObject instead.");
    return;
  }
  c->destroyed_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->enabledCalled_) CallDisable(b);
    if (b->awoken_) Guard([b] { b->OnDestroy(); });
    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) {
      StopRoutines(mb);
      CancelInvokes(mb, nullptr);
    }
    if (b->slot_ >= 0) {
      behaviours_[static_cast<size_t>(b->slot_)] = nullptr;
      b->slot_ = -1;
      behavioursDirty_ = true;
    }
  }
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  (*it)->ExpireHandles();
  componentGraveyard_.push_back(std::move(*it));
  list.erase(it);
}

// ---- routines ----

Coroutine Runtime::StartRoutine(MonoBehaviour* owner, Routine routine) {
  std::coroutine_handle<> h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = Ref<MonoBehaviour>(owner);
  entry->ownerRaw = owner;
  entry->stack.push_back(h);
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  AdvanceRoutine(e);
  return Coroutine(e.id);
}

void Runtime::AdvanceRoutine(RoutineEntry& entry) {
  entry.running = true;
  while (!entry.stopped && !entry.stack.empty()) {
    std::coroutine_handle<> h = entry.stack.back();
    h.resume();
    if (entry.stopped) break;
    auto& promise = PromiseOf(h);
    if (h.done()) {
      if (promise.error) {
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          Debug::LogException(e);
        } catch (...) {
          Debug::Write(LogType::Exception, "unknown exception in routine");
        }
        entry.stopped = true;
        break;
      }
      h.destroy();
      entry.stack.pop_back();
      continue;  // the parent resumes at once
    }
    if (auto* nested = std::get_if<detail::RoutineWait::Nested>(&promise.wait.kind)) {
      entry.stack.push_back(std::exchange(nested->child, {}));
      continue;  // the nested routine starts at once
    }
    break;
  }
  entry.running = false;
  if (entry.stack.empty()) entry.stopped = true;
}

void Runtime::RunRoutines(int pass) {
  const int frame = time_.frameCount;
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.running) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    const auto& wait = PromiseOf(e.stack.back()).wait;
    bool ready = false;
    std::visit(
        [&](const auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, WaitForFixedUpdate>) {
            ready = pass == kFixedPass;
          } else if constexpr (std::is_same_v<W, WaitForEndOfFrame>) {
            ready = pass == kEndOfFramePass;
          } else if (pass != kUpdatePass || wait.frame >= frame) {
            ready = false;
          } else if constexpr (std::is_same_v<W, NextFrame>) {
            ready = true;
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Seconds>) {
            ready = time_.time >= w.until;
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Realtime>) {
            ready = time_.realtimeSinceStartup >= w.until;
          } else if constexpr (std::is_same_v<W, WaitUntil>) {
            Guard([&] { ready = w.predicate(); });
          } else if constexpr (std::is_same_v<W, WaitWhile>) {
            Guard([&] { ready = !w.predicate(); });
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Started>) {
            ready = !IsRoutineRunning(Coroutine(w.id));
          }
        },
        wait.kind);
    if (ready) AdvanceRoutine(e);
  }
  for (auto& r : routines_)
    if (r->stopped && !r->running) r->DestroyFrames();
  std::erase_if(routines_, [](const auto& r) { return r->stopped && !r->running; });
}

void Runtime::StopRoutine(Coroutine routine) {
  for (auto& r : routines_)
    if (r->id == routine.id()) {
      r->stopped = true;
      if (!r->running) r->DestroyFrames();
    }
}

void Runtime::StopRoutines(const MonoBehaviour* owner) {
  for (auto& r : routines_)
    if (r->ownerRaw == owner && !r->stopped) {
      r->stopped = true;
      if (!r->running) r->DestroyFrames();
    }
}

bool Runtime::IsRoutineRunning(Coroutine routine) const {
  for (const auto& r : routines_)
    if (r->id == routine.id()) return !r->stopped;
  return false;
}

// ---- invocations ----

void Runtime::AddInvoke(MonoBehaviour* owner, const std::string& name, float delay, float rate,
                        std::function<void()> action) {
  auto e = std::make_unique<InvokeEntry>();
  e->ownerRaw = owner;
  e->owner = Ref<MonoBehaviour>(owner);
  e->name = name;
  e->due = time_.time + std::max(delay, 0.0f);
  e->rate = rate;
  e->action = std::move(action);
  invokes_.push_back(std::move(e));
}

void Runtime::RunInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeEntry& e = *invokes_[i];
    if (e.cancelled) continue;
    if (!e.owner) {
      e.cancelled = true;
      continue;
    }
    if (time_.time < e.due) continue;
    if (e.rate > 0.0f)
      e.due += e.rate;
    else
      e.cancelled = true;
    auto action = e.action;
    Guard(action);
  }
  std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

void Runtime::CancelInvokes(const MonoBehaviour* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e->ownerRaw == owner && (!name || e->name == *name)) e->cancelled = true;
}

bool Runtime::IsInvoking(const MonoBehaviour* owner, const std::string* name) const {
  for (const auto& e : invokes_)
    if (!e->cancelled && e->ownerRaw == owner && (!name || e->name == *name)) return true;
  return false;
}

}  // namespace engine
