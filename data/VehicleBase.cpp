#include "data/VehicleBase.hpp"

#include "data/ItemBase.hpp"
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
