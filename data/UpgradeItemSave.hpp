#pragma once
// The saved identity and level of an upgrade track. Plain stored data; stored within UpgradeItem's
// record, after UpgradeItem's own members.
#include <cstdint>
#include <string>

#include "data/SaveLayout.hpp"

class UpgradeItemSave {
 public:
  std::string name;
  std::string id;
  std::int32_t _currentLevel = 0;  // not designer data: levels come only from the save

  std::int32_t currentLevel() const { return _currentLevel; }
  void set_currentLevel(std::int32_t level) { _currentLevel = level; }

  static void SaveMembers(auto& self, auto& v) {
    v("name", self.name);
    v("id", self.id);
    v("_currentLevel", self._currentLevel);
  }
};
