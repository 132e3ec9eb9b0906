/*
 * Holds the current upgrade track as a position, which lookups by id move, and fills in the rank
 * letter on first use.
 */
#include "data/VehicleData.hpp"

#include <algorithm>
#include <array>

#include "data/ItemDatas.hpp"

UpgradeItem* VehicleData::current() {
  if (_upgradeList.empty()) return nullptr;
  // A position of -1 (nothing looked up, or lists just replaced) or one past a shortened list
  // falls back to the first track.
  if (currentTrack_ < 0 || static_cast<std::size_t>(currentTrack_) >= _upgradeList.size()) currentTrack_ = 0;
  return &_upgradeList[static_cast<std::size_t>(currentTrack_)];
}

const std::string& VehicleData::rank() {
  static constexpr std::array<std::string_view, 6> kLetters = {"D", "C", "B", "A", "S", "SS"};
  // Star 4 gives "S". The stored letter is then kept, so a later change of star does not alter it.
  if (_rank.empty()) _rank = star >= 0 && star < static_cast<std::int32_t>(kLetters.size()) ? kLetters[star] : "-";
  return _rank;
}

UpgradeItem* VehicleData::GetUpgradeById(std::string_view id) {
  const auto it = std::find_if(_upgradeList.begin(), _upgradeList.end(), [&](const UpgradeItem& t) { return t.id == id; });
  currentTrack_ = it == _upgradeList.end() ? 0 : it - _upgradeList.begin();
  return current();
}

void VehicleData::UpdateById(std::string_view id) { Update(GetUpgradeById(id)); }

SpecialItem* VehicleData::SetSpecialItem(std::string_view id, std::string prefabName) {
  for (SpecialItem& special : _specialList)
    if (special.id == id) {
      special.prefabName = std::move(prefabName);
      return &special;
    }
  return nullptr;
}

void VehicleData::UpdateItemUpdateIdByName() {
  for (UpgradeItem& track : _upgradeList) track.id = item_datas::IdFromName(track.name, true);
}

void VehicleData::ReplaceLists(std::vector<UpgradeItem> tracks, std::vector<SpecialItem> specials) {
  _upgradeList = std::move(tracks);
  _specialList = std::move(specials);
  // A position in the old list means nothing in the new one.
  currentTrack_ = -1;
}
