/*
 * Manages the ordered stages as one run of levels, numbered across stage borders, and moves the
 * player's progress to and from save records. Number gives out the indices that the searches for
 * next, previous and current level compare, so it has to run again after stages or levels are
 * added, removed or moved. Records find their stages and levels by id, not by position.
 */
#include "data/StageDatas.hpp"

#include <string>

#include "framework/StringExtend.hpp"

namespace {

bool OfMode(const StageLevel& level, GameMode mode) { return mode == GameMode::All || level.mode == mode; }

// A position counted from 1, with at least three digits ("007").
std::string ThreeDigits(std::size_t position) {
  std::string text = std::to_string(position);
  // Pads 7 to "007"; 1000 already has enough digits and stays as it is.
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

}  // namespace

StageLevel* StageDatas::currentLevel() {
  Stage* stage = current();
  return stage ? stage->currentLevel() : nullptr;
}

void StageDatas::set_currentLevel(StageLevel* value) {
  if (!value || value == currentLevel()) return;
  for (Stage& stage : list)
    for (const StageLevel& level : stage.levels)
      if (level.index >= value->index) {
        set_current(&stage);
        stage.isOwner = true;
        stage.set_currentLevel(value);
        value->isOwner = true;
        return;
      }
}

StageLevel* StageDatas::GetNextLevel(const StageLevel& current, GameMode mode) {
  std::int32_t next = current.index + 1;
  // Wraps past the last level: with ten levels, index 9 gives 10 and then 0. Adding the total
  // before the second remainder keeps a negative number in range, and the test for 0 avoids
  // dividing by zero.
  if (const std::int32_t total = totalLevel(); total != 0) next = (next % total + total) % total;
  for (Stage& stage : list) {
    bool holds = false;
    for (const StageLevel& level : stage.levels) holds = holds || (level.index >= next && OfMode(level, mode));
    if (!holds) continue;
    for (StageLevel& level : stage.levels)
      if (level.index == next) return &level;
    break;
  }
  return list.empty() || list.front().levels.empty() ? nullptr : &list.front().levels.front();
}

// Searches only the stage holding `current`, from its back, so the nearest lower index of the mode
// wins. The first level of that mode in a stage has no predecessor and gives null, which
// UpdateFromSaveData relies on.
StageLevel* StageDatas::GetPrevLevel(const StageLevel& current, GameMode mode) {
  for (auto stage = list.rbegin(); stage != list.rend(); ++stage) {
    bool holds = false;
    for (const StageLevel& level : stage->levels) holds = holds || (level.index == current.index && OfMode(level, mode));
    if (!holds) continue;
    for (auto level = stage->levels.rbegin(); level != stage->levels.rend(); ++level)
      if (level->index < current.index && OfMode(*level, mode)) return &*level;
    return nullptr;
  }
  return nullptr;
}

// An id found in no stage under this mode yields the first level of the first stage, so a non-null
// result does not prove a match. Null comes back only when the list or its first stage is empty.
StageLevel* StageDatas::GetLevelById(std::string_view id, GameMode mode) {
  for (Stage& stage : list) {
    bool holds = false;
    for (const StageLevel& level : stage.levels) holds = holds || (level.id == id && OfMode(level, mode));
    if (!holds) continue;
    for (StageLevel& level : stage.levels)
      if (level.id == id) return &level;
  }
  return list.empty() || list.front().levels.empty() ? nullptr : &list.front().levels.front();
}

std::int32_t StageDatas::totalLevel() const {
  std::size_t total = 0;
  for (const Stage& stage : list) total += stage.levels.size();
  return static_cast<std::int32_t>(total);
}

std::vector<StageData> StageDatas::saveDataList() {
  std::vector<StageData> records;
  records.reserve(list.size());
  for (Stage& stage : list) {
    StageData& record = records.emplace_back();
    stage.WritePlayerState(record);
    record.saveLevels.reserve(stage.levels.size());
    for (StageLevel& level : stage.levels) {
      StageLevelData& saved = record.saveLevels.emplace_back();
      level.WritePlayerState(saved);
      saved.set_currentRank(level.currentRank());
      saved.bestRecord = level.bestRecord;
      saved.totalLose = level.totalLose;
      saved.totalWin = level.totalWin;
      saved.totalPlay = level.totalPlay;
      saved.totalComplete = level.totalComplete;
      saved.set_timeTrial(level.timeTrial());
    }
  }
  return records;
}

// Stages and levels without a matching record keep their present state, and records whose id is
// unknown are skipped.
void StageDatas::UpdateFromSaveData(const std::vector<StageData>& records) {
  for (const StageData& record : records) {
    Stage* stage = nullptr;
    if (!TryGetById(record.id, stage)) continue;
    // Only what the records store is copied; how an item was obtained is not among it.
    stage->ReadPlayerState(record);
    for (const StageLevelData& saved : record.saveLevels) {
      StageLevel* level = nullptr;
      for (StageLevel& l : stage->levels)
        if (l.id == saved.id) {
          level = &l;
          break;
        }
      if (!level) continue;
      level->ReadPlayerState(saved);
      level->set_currentRank(saved.currentRank());
      level->bestRecord = saved.bestRecord;
      level->set_timeTrial(saved.PeekTimeTrial());
      level->totalLose = saved.totalLose;
      level->totalWin = saved.totalWin;
      level->totalPlay = saved.totalPlay;
      level->totalComplete = saved.totalComplete;
      const StageLevel* prev = GetPrevLevel(*level, level->mode);
      // A level opens if it was saved open, has no predecessor in its stage and mode, or follows
      // one with a rank. A level saved as locked therefore opens when the one before it was
      // restored with rank 2. The predecessor's rank is read as it stands now, so its record has
      // to come earlier; saveDataList writes them in that order.
      level->isUnlocked = saved.isUnlocked || !prev || level->index == 0 || prev->currentRank() != 0;
    }
  }
}

void StageDatas::UnlockAll() {
  for (Stage& stage : list) {
    stage.isUnlocked = true;
    stage.isOwner = true;
    for (StageLevel& level : stage.levels) {
      level.isUnlocked = true;
      // Any rank other than 0 also counts as a reason to open the following level in
      // UpdateFromSaveData.
      level.set_currentRank(3);
    }
  }
}

// Stages are numbered by position and missions restart in each level, but levels count on across
// stages: after a stage of two levels, the next one starts at index 2.
void StageDatas::Number(bool withThumbs) {
  std::size_t running = 0;
  for (std::size_t s = 0; s < list.size(); ++s) {
    Stage& stage = list[s];
    stage.index = static_cast<std::int32_t>(s);
    for (StageLevel& level : stage.levels) {
      // Uses the running number before it is raised below, and repeats the sprites when levels
      // outnumber them: with four sprites, level 5 gets sprite 1.
      if (withThumbs && !thumbSprites.empty()) level.thumbnail = thumbSprites[running % thumbSprites.size()];
      level.index = static_cast<std::int32_t>(running++);
      for (std::size_t m = 0; m < level.missions.size(); ++m) level.missions[m].index = static_cast<std::int32_t>(m);
    }
  }
}

void StageDatas::UpdateIndex() { Number(false); }

void StageDatas::UpdateThumb() { Number(true); }

// Derives stage names and ids from stage.index, so the indices must be current first; index 0
// becomes "STAGE 1". A stage that moves gets another id, and saved records are matched by that id.
// Level ids stay untouched.
void StageDatas::UpdateIdByName() {
  for (Stage& stage : list) {
    stage.name = "STAGE " + std::to_string(stage.index + 1);
    stage.id = StringExtend::RegexToId(stage.name);
    for (std::size_t l = 0; l < stage.levels.size(); ++l) {
      StageLevel& level = stage.levels[l];
      // Counts within the stage, unlike level.index, so each stage starts again at "001".
      level.description = stage.description + " " + ThreeDigits(l + 1);
      for (Mission& mission : level.missions) mission.id = StringExtend::RegexToId(mission.name);
    }
  }
}

void StageDatas::ResetData() {
  ItemDatas<Stage>::ResetData();
  UpdateIndex();
  for (Stage& stage : list)
    for (StageLevel& level : stage.levels) {
      level.count = 0;
      level.isUnlocked = false;
      level.isOwner = false;
    }
  // Comes after UpdateIndex because the stage ids are built from the new indices.
  UpdateIdByName();
}
