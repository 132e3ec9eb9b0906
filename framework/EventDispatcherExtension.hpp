#pragma once
// Shortcuts to the app-wide dispatcher from any component; each does nothing when the dispatcher
// cannot be had (after it was destroyed at quit). Listeners registered through here are bound to the
// registering component, so a destroyed one is never called.
#include <any>
#include <type_traits>

#include "engine/core/Component.hpp"
#include "framework/EventDispatcher.hpp"

namespace EventDispatcherExtension {

template <class C>
  requires std::is_base_of_v<engine::Component, C>
void RegisterListener(C* sender, int eventID, void (C::*fn)(const std::any&),
                      DispatcherType type = DispatcherType::Normal) {
  if (EventDispatcher* d = EventDispatcher::instance()) d->RegisterListener(eventID, sender, fn, type);
}
// A callable listener, known by its sender: RemoveListener(sender, eventID) takes it out again.
inline void RegisterListener(const engine::Component* sender, int eventID, EventDispatcher::Handler callback,
                             DispatcherType type = DispatcherType::Normal) {
  if (EventDispatcher* d = EventDispatcher::instance()) d->RegisterListener(eventID, sender, std::move(callback), type, sender);
}

template <class C>
  requires std::is_base_of_v<engine::Component, C>
void RemoveListener(C* sender, int eventID, void (C::*fn)(const std::any&)) {
  if (EventDispatcher* d = EventDispatcher::instance()) d->RemoveListener(eventID, sender, fn);
}
inline void RemoveListener(const engine::Component* sender, int eventID) {
  if (EventDispatcher* d = EventDispatcher::instance()) d->RemoveListener(eventID, sender);
}

inline void PostEvent(const engine::Component* /*sender*/, int eventID, const std::any& param) {
  if (EventDispatcher* d = EventDispatcher::instance()) d->PostEvent(eventID, param);
}
inline void PostEvent(const engine::Component* sender, int eventID) { PostEvent(sender, eventID, std::any()); }

}  // namespace EventDispatcherExtension
