/*
 * Keeps one level of a stage current by its position in `levels`, with isSelected as the mark from
 * which the position is found again. UnLockNextLevel leaves a position in nextableIndex, and
 * GetCurrentOrNextLevel later makes that level current.
 */
#include "data/Stage.hpp"

#include "data/ItemDatas.hpp"
#include "engine/core/Log.hpp"

StageLevel* Stage::currentLevel() {
  StageLevel* level = held();
  if (!level || level->id.empty()) {
    level = nullptr;
    for (StageLevel& l : levels)
      if (l.isSelected) {
        level = &l;
        break;
      }
    // Runs when the first selected level has an empty id: with levels 0 and 3 selected and 0
    // lacking an id, level 3 is taken.
    if (!level || level->id.empty())
      for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->isSelected) {
          level = &*it;
          break;
        }
    if (!level && !levels.empty()) level = &levels.front();
    held_ = PositionOf(level);
  }
  if (level) level->isSelected = true;
  return level;
}

void Stage::set_currentLevel(StageLevel* level) {
  const std::ptrdiff_t position = PositionOf(level);
  if (position < 0) {
    engine::Debug::LogError("Stage " + id + ": the level to make current is not one of its levels");
    return;
  }
  // The old mark goes before the new one is set, so choosing the held level again leaves it
  // selected.
  if (StageLevel* old = held()) old->isSelected = false;
  held_ = position;
  level->isSelected = true;
  engine::Debug::Log("StageLevelData Changed: " + id + " - " + level->id);
}

StageLevel* Stage::GetCurrentOrNextLevel() {
  if (nextableIndex >= 0 && !levels.empty())
    set_currentLevel(&levels[static_cast<std::size_t>(nextableIndex) % levels.size()]);
  nextableIndex = -1;
  return currentLevel();
}

void Stage::UnLockNextLevel() {
  if (levels.empty()) return;
  // With five levels, held position 4 gives 5 % 5 = 0; with none held the result is also 0.
  const std::ptrdiff_t next = (held() ? held_ + 1 : 0) % static_cast<std::ptrdiff_t>(levels.size());
  levels[static_cast<std::size_t>(next)].isUnlocked = true;
  nextableIndex = static_cast<std::int32_t>(next);
}

std::ptrdiff_t Stage::PositionOf(const StageLevel* level) const { return item_datas::PositionIn(levels, level); }
