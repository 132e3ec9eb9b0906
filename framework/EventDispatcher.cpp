/*
 * Keeps one dispatcher per runtime and routes integer ids to listeners through three maps, one for
 * each band. Registering creates the id's entry on demand, removing leaves an emptied entry in
 * place, and the next post of that id deletes it. Awake claims the shared handle that instance()
 * reads, and OnDestroy gives it back.
 */
#include "framework/EventDispatcher.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "framework/PersistentSingleton.hpp"

namespace {
struct Statics {
  engine::Ref<EventDispatcher> instance;
  bool destroyedAtQuit = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

EventDispatcher* EventDispatcher::instance() {
  Statics& s = statics();
  if (s.destroyedAtQuit) {
    engine::Debug::LogWarning("[Singleton] Singleton was already destroyed by quiting game. Returning null");
    return nullptr;
  }
  if (EventDispatcher* live = s.instance.get()) return live;
  EventDispatcher* created = engine::GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
  // The handle is read again because Awake may have claimed it for the new component; the created
  // pointer serves when nothing holds the claim.
  return s.instance ? s.instance.get() : created;
}

void EventDispatcher::Awake() { ClaimPersistentInstance(statics().instance, this); }

void EventDispatcher::OnDestroy() {
  Statics& s = statics();
  // A duplicate that is destroyed must not clear the handle of the claimed instance.
  if (s.instance != this) return;
  s.instance.reset();
  // Set during quit alone, so a dispatcher destroyed in mid-game is created anew by the next
  // instance() call.
  if (engine::Runtime::Current().quitRequested()) s.destroyedAtQuit = true;
}

EventDispatcher::Band* EventDispatcher::BandOf(DispatcherType type) {
  switch (type) {
    case DispatcherType::Early: return &early_;
    case DispatcherType::Normal: return &normal_;
    case DispatcherType::Late: return &late_;
  }
  return nullptr;
}

EventDispatcher::Callback* EventDispatcher::Entry(int eventID, DispatcherType type) {
  Band* band = BandOf(type);
  if (!band) return nullptr;
  // Indexing inserts a null pointer for a new id, which the next line fills, so PostEvent can
  // dereference what it finds.
  std::shared_ptr<Callback>& entry = (*band)[eventID];
  if (!entry) entry = std::make_shared<Callback>();
  return entry.get();
}

void EventDispatcher::RegisterListener(int eventID, const void* token, Handler callback, DispatcherType type,
                                       const engine::Object* owner) {
  if (Callback* entry = Entry(eventID, type)) entry->Add(token, std::move(callback), owner);
}

void EventDispatcher::RemoveListener(int eventID, const void* token) {
  ForEachEntry(eventID, [&](Callback& entry) { entry.Remove(token); });
}

void EventDispatcher::PostEvent(int eventID, const std::any& param) {
  // The dispatcher is reached through a handle each band: a listener may destroy it or clear the
  // bands, and the entry being raised is held for the raise.
  const engine::Ref<EventDispatcher> self = this;
  for (DispatcherType type : {DispatcherType::Early, DispatcherType::Normal, DispatcherType::Late}) {
    EventDispatcher* live = self.get();
    if (!live) return;
    Band& band = *live->BandOf(type);
    const auto found = band.find(eventID);
    if (found == band.end()) continue;
    if (found->second->Empty()) {
      band.erase(found);
      // Goes on to the next band, which may still have listeners for this id.
      continue;
    }
    const std::shared_ptr<Callback> entry = found->second;
    entry->Invoke(param);
  }
}

void EventDispatcher::ClearAllListener() {
  early_.clear();
  normal_.clear();
  late_.clear();
}

// Counts ids, not listeners, and includes entries emptied by removal that no post has deleted yet.
int EventDispatcher::EntryCount(DispatcherType type) const {
  switch (type) {
    case DispatcherType::Early: return static_cast<int>(early_.size());
    case DispatcherType::Normal: return static_cast<int>(normal_.size());
    case DispatcherType::Late: return static_cast<int>(late_.size());
  }
  return 0;
}
