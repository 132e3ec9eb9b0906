#pragma once
// The saved form of a stage: its levels' records over the item record. Plain stored data.
#include <vector>

#include "data/StageLevelData.hpp"

class StageData : public ItemData {
 public:
  std::vector<StageLevelData> saveLevels;

  static constexpr SaveClass kSaveClass{"StageData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v.List("saveLevels", self.saveLevels);
    ItemData::SaveMembers(self, v);
  }
};
