#pragma once
// A stage of the mission list: its ordered levels, the level currently chosen in it, a level
// unlocked as "next" and not yet taken up, and the world zone that offers its missions.
//
// Reading the current level settles it: the held level, else the first selected one, else the last
// selected one, else the first level; the result is marked selected.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/StageData.hpp"
#include "data/StageLevel.hpp"

class QuestZone;

class Stage : public StageData {
 public:
  static constexpr std::string_view kTypeName = "Stage";

  engine::Ref<engine::Sprite> thumbnail;
  engine::Ref<engine::Sprite> icon;
  std::vector<StageLevel> levels;
  std::int32_t nextableIndex = -1;  // position of a level unlocked as next; -1 = none
  engine::Ref<QuestZone> questZone;  // linked by the zone itself

  StageLevel* currentLevel();
  // `level` must be one of this stage's levels (anything else is refused, logged).
  void set_currentLevel(StageLevel* level);

  // Takes up the level unlocked as next, if any, and returns the current level.
  StageLevel* GetCurrentOrNextLevel();
  // Unlocks the level after the current one (the first after the last) as next.
  void UnLockNextLevel();

  // Position of `level` in `levels`, or -1.
  std::ptrdiff_t PositionOf(const StageLevel* level) const;

  static void DesignMembers(auto& self, auto& v) {
    v("thumbnail", self.thumbnail);
    v("icon", self.icon);
    v.List("levels", self.levels);
    ItemData::DesignMembers(self, v);
  }

 private:
  StageLevel* held() {
    return held_ >= 0 && static_cast<std::size_t>(held_) < levels.size() ? &levels[held_] : nullptr;
  }

  std::ptrdiff_t held_ = -1;  // position of the held current level
};
