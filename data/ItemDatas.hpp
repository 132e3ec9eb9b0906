#pragma once
// A catalogue of items of one kind (T derives from ItemData): the designer-ordered `list`, one
// current (selected) item, and one static changed event per item type that every catalogue of T,
// template or copy, raises (kept per runtime).
//
// The data hub copies the designer catalogue by copy construction (items are held by value, so the
// copy's items are new objects with the template's values) and changes only the copy. The player's
// state reaches the save file as compact records (`saveList`) and comes back by id
// (`UpdateFromSaveData`), never by position.
//
// Reading `current` settles it: the held item, else the first item both selected and owned, else
// the first owned one, else the first of the list; the item read is marked owned and selected, so a
// catalogue always hands out an owned current item (this is how a new player gets the starter car,
// wheel and paint). More than one item may carry `isSelected`; only the held one is current.
//
// Random orders draw a fresh 128-bit sort key per item from engine::Random. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemData.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"

namespace item_datas {

// A random permutation of 0 .. count-1: each position draws a random 128-bit key and the positions
// are sorted by it.
std::vector<std::size_t> RandomOrder(std::size_t count);
// `name` without surrounding white space, lower-cased, spaces (and hyphens, unless `keepHyphens`)
// turned into "_".
std::string IdFromName(std::string_view name, bool keepHyphens = false);

// Position of `item` in `items`, or -1 when it is none or not one of them.
template <class T>
std::ptrdiff_t PositionIn(const std::vector<T>& items, const T* item) {
  // Addresses of unrelated objects are only ordered through std::less.
  const std::less<const T*> before;
  if (!item || items.empty() || before(item, items.data()) || !before(item, items.data() + items.size())) return -1;
  return item - items.data();
}

}  // namespace item_datas

template <class T>
class ItemDatas {
 public:
  using ChangedEvent = engine::Event<T*>;
  using DataChangedDelegate = typename ChangedEvent::Handler;

  // Raised with the new current item by the setter and by SetChanged.
  static ChangedEvent& OnChanged() { return engine::PerRuntime<Statics>::Get().onChanged; }

  std::vector<T> list;

  // A copy takes the items and starts with nothing held, so its first read settles its current item
  // from its own flags (after a restore: the saved selection), never from the template's reads.
  ItemDatas() = default;
  ItemDatas(const ItemDatas& other) : list(other.list) {}
  ItemDatas& operator=(const ItemDatas& other) {
    list = other.list;
    held_ = -1;
    return *this;
  }
  virtual ~ItemDatas() = default;

  T* current();
  // None deselects the held item and raises nothing; the next read settles a new one. An item of
  // another catalogue is refused (logged).
  void set_current(T* value);
  void SetChanged(T* data) { RaiseChanged(data); }

  // The first item with that id (or name); settles `current` first and falls back to it.
  T* GetById(std::string_view id) { return FirstOr(current(), [&](const T& t) { return t.id == id; }); }
  T* GetByname(std::string_view name) { return FirstOr(current(), [&](const T& t) { return t.name == name; }); }
  // The first item with that id, without settling or falling back.
  bool TryGetById(std::string_view id, T*& out) {
    out = FirstOr(nullptr, [&](const T& t) { return t.id == id; });
    return out != nullptr;
  }
  T* FindByName(std::string_view name) { return FirstOr(nullptr, [&](const T& t) { return t.name == name; }); }

  // One compact record per item that is unlocked, owned or paid toward, in list order.
  std::vector<ItemData> saveList() const;
  // Applies records by id (the first item with the id; unknown ids are skipped), then settles
  // `current` and marks it selected. Items without a record keep their designer values.
  void UpdateFromSaveData(const std::vector<ItemData>& records);

  // Designer tools: ids from names, indexes from positions, and a reset of the player's state.
  virtual void UpdateIdByName();
  virtual void UpdateIndex();
  virtual void ResetData();
  // Every item owned and unlocked (the tester's unlock-all).
  void UnlockAll() {
    for (T& t : list) {
      t.isOwner = true;
      t.isUnlocked = true;
    }
  }

  // The item opened most (first among equals); none for an empty list.
  T* favorite();
  // A random item whose unlock flag is `isUnlocked` and whose id differs from `itemData`'s; without
  // `itemData` the first such item in list order. None found: the current item.
  T* GetDiffirentBy(const ItemData* itemData, bool isUnlocked);
  // Every item whose id differs from `itemData`'s, in random order.
  std::vector<T*> GetAllDiffirentBy(const ItemData* itemData);
  // The first item not unlocked, in list order or in a random order.
  T* GetNotUnlocked(bool random) { return FirstIn(random, [](const T& t) { return !t.isUnlocked; }); }
  // As GetNotUnlocked among items whose `unlock` is `unlockType` (Soft: any); likewise the unlocked
  // and the owned ones.
  T* GetNotUnlockedBy(CurrencyType unlockType, bool random) {
    return FirstIn(random, [&](const T& t) { return !t.isUnlocked && UnlockedBy(t, unlockType); });
  }
  T* GetUnlockedBy(CurrencyType unlockType, bool random) {
    return FirstIn(random, [&](const T& t) { return t.isUnlocked && UnlockedBy(t, unlockType); });
  }
  T* GetOwnerBy(CurrencyType unlockType, bool random) {
    return FirstIn(random, [&](const T& t) { return t.isOwner && UnlockedBy(t, unlockType); });
  }

  static void DesignMembers(auto& self, auto& v) { v.List("list", self.list); }

 protected:
  std::ptrdiff_t PositionOf(const T* item) const { return item_datas::PositionIn(list, item); }

 private:
  struct Statics {
    ChangedEvent onChanged;
  };
  // Catalogues are also read by tools that run no game; no one listens there.
  static void RaiseChanged(T* item) {
    if (Statics* s = engine::PerRuntime<Statics>::Find()) s->onChanged.Invoke(item);
  }

  template <class P>
  T* FirstOr(T* fallback, P matches) {
    for (T& t : list)
      if (matches(t)) return &t;
    return fallback;
  }
  template <class P>
  T* FirstIn(bool random, P matches);
  static bool UnlockedBy(const T& t, CurrencyType type) { return type == CurrencyType::Soft || t.unlock == type; }
  T* held() { return held_ >= 0 && static_cast<std::size_t>(held_) < list.size() ? &list[held_] : nullptr; }

  std::ptrdiff_t held_ = -1;  // position of the held current item in `list`
};

template <class T>
T* ItemDatas<T>::current() {
  T* item = held();
  if (!item || item->name.empty()) {
    item = FirstOr(nullptr, [](const T& t) { return t.isSelected && t.isOwner; });
    if (!item) item = FirstOr(nullptr, [](const T& t) { return t.isOwner; });
    if (!item && !list.empty()) item = &list.front();
    held_ = PositionOf(item);
  }
  if (item) {
    item->isOwner = true;
    item->isSelected = true;
  }
  return item;
}

template <class T>
void ItemDatas<T>::set_current(T* value) {
  T* old = held();
  if (value == old) return;
  const std::ptrdiff_t position = PositionOf(value);
  if (value && position < 0) {
    engine::Debug::LogError(std::string(T::kTypeName) + " " + value->id + " is not an item of this catalogue");
    return;
  }
  if (old) old->isSelected = false;
  held_ = position;
  if (!value) return;
  value->isSelected = true;
  engine::Debug::Log(std::string(T::kTypeName) + " Current OnChanged " + value->id);
  RaiseChanged(value);
}

template <class T>
std::vector<ItemData> ItemDatas<T>::saveList() const {
  std::vector<ItemData> records;
  for (const T& t : list)
    if (t.isUnlocked || t.isOwnerPay > 0 || t.isOwner) records.push_back(t.SaveRecord());
  return records;
}

template <class T>
void ItemDatas<T>::UpdateFromSaveData(const std::vector<ItemData>& records) {
  for (const ItemData& record : records) {
    T* item = FirstOr(nullptr, [&](const T& t) { return t.id == record.id; });
    if (item) item->RestoreFrom(record);
  }
  if (T* c = current()) c->isSelected = true;
}

template <class T>
void ItemDatas<T>::UpdateIdByName() {
  for (T& t : list) t.id = item_datas::IdFromName(t.name);
}

template <class T>
void ItemDatas<T>::UpdateIndex() {
  for (std::size_t i = 0; i < list.size(); ++i) list[i].index = static_cast<std::int32_t>(i);
}

template <class T>
void ItemDatas<T>::ResetData() {
  for (T& t : list) {
    t.count = 0;
    t.isUnlocked = false;
    t.isOwner = false;
    t.isOwnerPay = 0;
  }
}

template <class T>
T* ItemDatas<T>::favorite() {
  T* best = nullptr;
  for (T& t : list)
    if (!best || t.count > best->count) best = &t;
  return best;
}

template <class T>
T* ItemDatas<T>::GetDiffirentBy(const ItemData* itemData, bool isUnlocked) {
  T* found = itemData ? FirstIn(true, [&](const T& t) { return t.isUnlocked == isUnlocked && t.id != itemData->id; })
                      : FirstIn(false, [&](const T& t) { return t.isUnlocked == isUnlocked; });
  return found ? found : current();
}

template <class T>
std::vector<T*> ItemDatas<T>::GetAllDiffirentBy(const ItemData* itemData) {
  std::vector<T*> out;
  for (std::size_t i : item_datas::RandomOrder(list.size()))
    if (!itemData || list[i].id != itemData->id) out.push_back(&list[i]);
  return out;
}

template <class T>
template <class P>
T* ItemDatas<T>::FirstIn(bool random, P matches) {
  if (!random) return FirstOr(nullptr, matches);
  for (std::size_t i : item_datas::RandomOrder(list.size()))
    if (matches(list[i])) return &list[i];
  return nullptr;
}

