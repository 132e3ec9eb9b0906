#pragma once
// The player's level and the progress toward the next one. Plain stored data.
#include <cstdint>

#include "data/SaveLayout.hpp"

class LevelData {
 public:
  float _process = 0.0f;
  std::int32_t _level = 1;
  std::int32_t levelMax = 10;
  std::int32_t processBase = 1000;
  std::int32_t processStep = 0;
  float processScale = 2.0f;

  static constexpr SaveClass kSaveClass{"LevelData", SaveLibrary::Base};
  static void SaveMembers(auto& self, auto& v) {
    v("_process", self._process);
    v("_level", self._level);
    v("levelMax", self.levelMax);
    v("processBase", self.processBase);
    v("processStep", self.processStep);
    v("processScale", self.processScale);
  }
};
