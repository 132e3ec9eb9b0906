#pragma once
// The saved form of a level: its record of play over the item record. Plain stored data.
#include <cstdint>

#include "data/ItemData.hpp"

class StageLevelData : public ItemData {
 public:
  std::int32_t _currentRank = 0;  // 0 = not ranked
  float bestRecord = 0.0f;
  std::int32_t totalLose = 0;
  std::int32_t totalWin = 0;
  std::int32_t totalPlay = 0;
  std::int32_t totalComplete = 0;

  std::int32_t currentRank() const { return _currentRank; }
  void set_currentRank(std::int32_t rank) { _currentRank = rank; }

  static constexpr SaveClass kSaveClass{"StageLevelData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("_currentRank", self._currentRank);
    v("bestRecord", self.bestRecord);
    v("totalLose", self.totalLose);
    v("totalWin", self.totalWin);
    v("totalPlay", self.totalPlay);
    v("totalComplete", self.totalComplete);
    ItemData::SaveMembers(self, v);
  }
};
