#pragma once
// The saved form of a vehicle: grade, rank letter, upgrade tracks and chosen specials over the item
// record. Plain stored data with the defaults on construction.
#include <cstdint>
#include <optional>
#include <string>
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

  static constexpr SaveClass kSaveClass{"VehicleData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("star", self.star);
    v("_rank", self._rank);
    v("_current", self._current);
    v.List("_upgradeList", self._upgradeList);
    v.List("_specialList", self._specialList);
    ItemData::SaveMembers(self, v);
  }
};
