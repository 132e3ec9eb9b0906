/*
 * Finds a vehicle's upgrade tracks and special entries by id, totals its levels, and works out
 * which wheel and paint it shows. That choice runs from a special entry through Chosen to a
 * catalogue item, which SetOptionsChanged hands to the listeners on a car model. The lookups
 * return pointers into the vehicle's own lists, so a pointer must not be kept across a change that
 * replaces or grows a list.
 */
#include "data/VehicleBase.hpp"

#include "data/DataManager.hpp"
#include "data/ItemBase.hpp"
#include "data/PaintDatas.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/WheelDatas.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"

namespace {
struct Statics {
  VehicleBase::UpgradeDelegate onUpgradeChanged;
};
}  // namespace

VehicleBase::UpgradeDelegate& VehicleBase::OnUpgradeChanged() {
  return engine::PerRuntime<Statics>::Get().onUpgradeChanged;
}

engine::Sprite* VehicleBase::thumbnail() const { return ItemBase::LoadThumbnail(resoucePath, id); }

engine::Prefab* VehicleBase::prefab() const { return ItemBase::LoadPrefab(resoucePath, id); }

UpgradeItem* VehicleBase::GetUpgrade(std::string_view trackId) {
  for (UpgradeItem& track : _upgradeList)
    if (track.id == trackId) return &track;
  return nullptr;
}

UpgradeItem* VehicleBase::Track(const char* trackId) {
  UpgradeItem* track = GetUpgrade(trackId);
  if (!track) engine::Debug::LogError(std::string(trackId) + " NULL or EMPTY");
  return track;
}

SpecialItem* VehicleBase::Special(std::string_view specialId) {
  for (SpecialItem& special : _specialList)
    if (special.id == specialId) return &special;
  return nullptr;
}

std::int32_t VehicleBase::totalUpgradeLevel() const {
  // With no tracks both totals are 1, so isUpgradeMax compares 1 with 1 and reports such a vehicle
  // as fully upgraded.
  if (_upgradeList.empty()) return 1;
  std::int32_t total = 0;
  for (const UpgradeItem& track : _upgradeList) total += track.currentLevel();
  return total;
}

std::int32_t VehicleBase::totalMaxUpgradeLevel() const {
  if (_upgradeList.empty()) return 1;
  std::int32_t total = 0;
  for (const UpgradeItem& track : _upgradeList) total += track.maxLevel;
  return total;
}

void VehicleBase::ReplaceSpecial(const char* specialId, const SpecialItem* value) {
  if (!value) return;
  SpecialItem* entry = Special(specialId);
  if (!entry) entry = &_specialList.emplace_back();
  else if (entry == value) return;
  entry->prefabName = value->prefabName;
  // The entry carries the slot's own id, whatever id the value has, so later lookups by "paint" or
  // "glass" still find it.
  entry->id = specialId;
}

// ---- the chosen wheel and paint ----

template <class Item, class Catalogue>
Item* VehicleBase::Chosen(Catalogue* catalogue, const SpecialItem* entry) {
  if (!catalogue) return nullptr;
  Item* item = nullptr;
  if (entry && !entry->prefabName.empty())
    item = catalogue->GetByname(entry->prefabName);
  else if (!catalogue->list.empty())
    item = &catalogue->list.front();
  // Resolving is not read-only: for an owned vehicle the catalogue's own item is marked owned,
  // whichever branch found it, and no mark is cleared here.
  if (item && isOwner) item->isOwner = true;
  return item;
}

WheelBase* VehicleBase::wheelPrefab() { return wheelPrefab(DataManager::WheelDatas()); }
PaintBase* VehicleBase::paintPrefab() { return paintPrefab(DataManager::PaintDatas()); }
WheelBase* VehicleBase::wheelPrefab(WheelDatas* wheels) { return Chosen<WheelBase>(wheels, wheel()); }
PaintBase* VehicleBase::paintPrefab(PaintDatas* paints) { return Chosen<PaintBase>(paints, paint()); }

void VehicleBase::SetOptionsChanged(engine::GameObject* car) {
  if (!car) return;
  // The wheel is resolved only when the model has a listener for it, so without one the item is
  // not marked owned either.
  if (auto* wheels = car->GetComponent<WheelDatasListener>()) wheels->OnDataChanged(wheelPrefab());
  if (auto* paints = car->GetComponent<PaintDatasListener>()) paints->OnDataChanged(paintPrefab());
}

void VehicleBase::SetListener(engine::GameObject* car, bool on) {
  if (!car) return;
  if (auto* wheels = car->GetComponent<WheelDatasListener>()) wheels->set_isListener(on);
  if (auto* paints = car->GetComponent<PaintDatasListener>()) paints->set_isListener(on);
}
