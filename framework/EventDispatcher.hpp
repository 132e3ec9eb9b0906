#pragma once
// Delivers integer-keyed messages to listeners in three bands: every early listener of the id, then
// every normal one, then every late one, each band in subscription order. One instance, created on
// first use as "EventDispatcher" and kept across scene loads; once it has been destroyed at the
// application's end, `instance()` gives none (with a warning) so late callers do nothing.
//
// A listener is identified as in engine::Event: (owner, member function) or an explicit token; one
// bound to an engine object is dropped once that object is destroyed. The payload is any value.
#include <any>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

enum class DispatcherType { Early = 0, Normal = 1, Late = 2 };

// The ids posted through the dispatcher by the boosters.
enum class BoostEventID {
  None = 0,
  OnBoostStart = 100,
  OnBoostUpdate = 101,
  OnBoostEnd = 102,
  BoostNitro = 1000,
  BoostShield = 1001,
};

class EventDispatcher : public engine::MonoBehaviour {
 public:
  using Callback = engine::Event<const std::any&>;
  using Handler = Callback::Handler;

  // The live dispatcher, created when there is none; none after it was destroyed at quit.
  static EventDispatcher* instance();

  // Adds the listener to the id's entry of the band; a value outside the bands does nothing.
  template <class C>
  void RegisterListener(int eventID, C* owner, void (C::*fn)(const std::any&),
                        DispatcherType type = DispatcherType::Normal) {
    if (Callback* entry = Entry(eventID, type)) entry->Add(owner, fn);
  }
  void RegisterListener(int eventID, const void* token, Handler callback, DispatcherType type = DispatcherType::Normal,
                        const engine::Object* owner = nullptr);

  // Early, normal and late listeners of the id with `param`; an entry left without listeners is
  // deleted instead. An exception from a listener ends the post and reaches the caller.
  void PostEvent(int eventID, const std::any& param = {});

  // Takes the last matching listener out of the id's entry in every band.
  template <class C>
  void RemoveListener(int eventID, C* owner, void (C::*fn)(const std::any&)) {
    ForEachEntry(eventID, [&](Callback& entry) { entry.Remove(owner, fn); });
  }
  void RemoveListener(int eventID, const void* token);

  void ClearAllListener();

  // Listener entries of the band (for inspection).
  int EntryCount(DispatcherType type) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Band = std::unordered_map<int, std::shared_ptr<Callback>>;

  Band* BandOf(DispatcherType type);
  // The id's entry of the band, created on demand; none for a value outside the bands.
  Callback* Entry(int eventID, DispatcherType type);
  template <class F>
  void ForEachEntry(int eventID, F&& act) {
    for (Band* band : {&early_, &normal_, &late_})
      if (const auto found = band->find(eventID); found != band->end()) act(*found->second);
  }

  Band early_, normal_, late_;
};
