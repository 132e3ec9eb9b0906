#pragma once
// A fresh world for catalogue tests: the engine fixture and small builders of items.
#include <string>
#include <vector>

#include "data/ItemData.hpp"
#include "engine/core/Event.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

class CatalogueTest : public EngineTest {
 protected:
  // An item of a catalogue, named and keyed as designers do ("Item A" is "item_a").
  template <class T>
  static T Item(const std::string& id, bool unlocked = false, bool owned = false, bool selected = false) {
    T item;
    item.id = id;
    item.name = "Item " + id;
    item.isUnlocked = unlocked;
    item.isOwner = owned;
    item.isSelected = selected;
    return item;
  }
};

// Records what an event of T* carries (a catalogue's OnChanged, the upgrade event), from creation
// to destruction.
template <class T>
class ChangeRecorder {
 public:
  explicit ChangeRecorder(engine::Event<T*>& event) : event_(event) {
    event_.Add(this, [this](T* item) { items.push_back(item); });
  }
  ~ChangeRecorder() { event_.Remove(this); }
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  std::vector<T*> items;

 private:
  engine::Event<T*>& event_;
};

}  // namespace tarmac::test
