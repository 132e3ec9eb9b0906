#pragma once
// The player's level and the progress toward the next one. A level needs processComplete progress
// points: processBase + floor(processScale × processStep × level). The player-level widget adds
// progress and calls LevelUp while isLevelUp holds.
#include <cstdint>

#include "data/SaveLayout.hpp"

class LevelData {
 public:
  float _process = 0.0f;
  std::int32_t _level = 1;
  std::int32_t levelMax = 10;
  std::int32_t processBase = 1000;
  std::int32_t processStep = 0;
  float processScale = 1.0f;

  // The profile's record: level 1 of 10, 1000 points for every level.
  static LevelData ProfileDefault();

  float process() const { return _process; }
  void set_process(float value) { _process = value; }
  // The stored level, no higher than levelMax.
  std::int32_t level() const { return _level < levelMax ? _level : levelMax; }
  void set_level(std::int32_t value) { _level = value; }

  std::int32_t processComplete() const;
  // process / processComplete; 0 when a damaged record needs no points (processComplete 0 or less).
  float currentProcessPercent() const;
  bool isLevelUp() const { return currentProcessPercent() >= 1.0f; }
  bool isLevelMax() const { return false; }

  // When isLevelUp: process -= processComplete and level = level() + 1.
  void LevelUp();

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
