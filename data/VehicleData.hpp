#pragma once
// The saved form of a vehicle and its behaviour over the stored data: grade, rank letter, upgrade
// tracks and chosen specials (wheel, paint, glass) over the item record. The stored `_current` is
// always null; the current track is held as a position in the track list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemData.hpp"
#include "data/SpecialItem.hpp"
#include "data/UpgradeItem.hpp"

class VehicleData : public ItemData {
 public:
  std::int32_t star = 1;
  std::string _rank;
  std::optional<UpgradeItem> _current;  // stored as null in saves
  std::vector<UpgradeItem> _upgradeList;
  std::vector<SpecialItem> _specialList;

  std::vector<UpgradeItem>& upgrade() { return _upgradeList; }
  const std::vector<UpgradeItem>& upgrade() const { return _upgradeList; }
  std::vector<SpecialItem>& specialList() { return _specialList; }
  const std::vector<SpecialItem>& specialList() const { return _specialList; }

  // The track last looked up by id; the first track when none was (none without tracks).
  UpgradeItem* current();
  // The rank letter; when none is stored it is made from `star` (D, C, B, A, S, SS; "-" beyond) and
  // stored.
  const std::string& rank();
  void set_rank(std::string letter) { _rank = std::move(letter); }

  // The first track with that id, which becomes current; none with that id: the first track.
  UpgradeItem* GetUpgradeById(std::string_view id);
  // One level up for the track found as GetUpgradeById finds it, unless it is at its maximum.
  void UpdateById(std::string_view id);
  void Update(UpgradeItem* item) {
    if (item) item->LevelUp();
  }
  // Sets the chosen item of the first special entry with that id; none without such an entry.
  SpecialItem* SetSpecialItem(std::string_view id, std::string prefabName);
  // Designer tool: every track's id from its name (lower case, blanks to "_", trimmed).
  void UpdateItemUpdateIdByName();

  // Replaces the tracks and specials (a restore); the current track is looked up again.
  void ReplaceLists(std::vector<UpgradeItem> tracks, std::vector<SpecialItem> specials);

  static constexpr SaveClass kSaveClass{"VehicleData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("star", self.star);
    v("_rank", self._rank);
    v("_current", self._current);
    v.List("_upgradeList", self._upgradeList);
    v.List("_specialList", self._specialList);
    ItemData::SaveMembers(self, v);
  }
  static void DesignMembers(auto& self, auto& v) {
    v("star", self.star);
    v("_rank", self._rank);
    v.List("_upgradeList", self._upgradeList);
    v.List("_specialList", self._specialList);
    ItemData::DesignMembers(self, v);
  }

 private:
  std::ptrdiff_t currentTrack_ = -1;
};
