#pragma once
// The loaded catalogue's first level turned into a quest of `mode` with one mission per target.
#include <vector>

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"

namespace tarmac::test {

inline StageLevel& QuestLevel(GameMode mode, std::vector<int> targets = {1}) {
  StageLevel& level = DataManager::StageDatas()->list.front().levels.front();
  level.mode = mode;
  level.missions.clear();
  for (int target : targets) level.missions.emplace_back().target = target;
  return level;
}

}  // namespace tarmac::test
