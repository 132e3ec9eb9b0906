#pragma once
// The game's list of missions: stages in designer order, each with its levels. Level indexes run
// over the whole catalogue (0 for the first level of the first stage, counting on through the
// stages) and every level search compares them, so they are unique and ascending in list order.
//
// Save records: one StageData per stage with one StageLevelData per level, every stage and level
// included. The restore matches stages by id and levels by id within their stage. A level is
// unlocked after a restore when its record says so, when it is the first of its mode in its stage,
// when it is the catalogue's first level, or when the previous level of its mode has a rank; so a
// level unlocked during play stays unlocked across launches.
//
// The catalogue must hold at least one stage with one level: the search fallbacks assume it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemDatas.hpp"
#include "data/Stage.hpp"

class StageDatas : public ItemDatas<Stage> {
 public:
  std::vector<engine::Ref<engine::Sprite>> thumbSprites;  // used by UpdateThumb only

  // The current stage's current level (both settled).
  StageLevel* currentLevel();
  // Makes the stage holding `value` current (marked owned, OnChanged raised) and `value` its current
  // level (marked owned). Nothing happens when it is current already or no stage holds its index.
  void set_currentLevel(StageLevel* value);

  // The level after `current` (by index, wrapping) in the first stage that holds a level of `mode`
  // at or after that index; otherwise the first level of the first stage.
  StageLevel* GetNextLevel(const StageLevel& current, GameMode mode);
  // The last level of `mode` before `current` in the last stage holding `current`'s index with that
  // mode; none for the first level of a mode in its stage.
  StageLevel* GetPrevLevel(const StageLevel& current, GameMode mode);
  // The first level with that id (in the first stage holding it with `mode`); otherwise the first
  // level of the first stage.
  StageLevel* GetLevelById(std::string_view id, GameMode mode);
  std::int32_t totalLevel() const;

  // Writes each level's trial end through the settings store as it builds the records.
  std::vector<StageData> saveDataList();
  void UpdateFromSaveData(const std::vector<StageData>& records);

  // Every stage unlocked and owned, every level unlocked with rank 3.
  void UnlockAll();

  // Designer tools. UpdateIndex numbers stages, levels (over the catalogue) and missions (in their
  // level); UpdateThumb does the same and gives each level a picture of `thumbSprites` in turn;
  // UpdateIdByName names stages "STAGE n" with ids from the names, describes each level as its
  // stage's description and its position ("000"), and makes mission ids from their names.
  void UpdateIdByName() override;
  void UpdateIndex() override;
  void ResetData() override;
  void UpdateThumb();

  static void DesignMembers(auto& self, auto& v) {
    v("thumbSprites", self.thumbSprites);
    ItemDatas<Stage>::DesignMembers(self, v);
  }

 private:
  void Number(bool withThumbs);
};
