#pragma once
// The world's mini missions by game mode. The data hub saves the missions whole and brings back only
// how often each was completed, by id; names, modes, targets and rewards always come from the
// designer data.
#include <vector>

#include "data/MiniMission.hpp"

class MiniMissionDatas {
 public:
  std::vector<MiniMission> list;

  // The first mission of the mode not yet completed, else the mode's last mission; none when the
  // mode has no mission.
  MiniMission* GetCurrentMission(GameMode mode) {
    MiniMission* last = nullptr;
    for (MiniMission& mission : list) {
      if (mission.mode != mode) continue;
      if (mission.totalCompleted == 0) return &mission;
      last = &mission;
    }
    return last;
  }

  // For each saved mission, the first mission with its id takes its completion count; saved
  // missions without a match are skipped.
  void UpdateFromSaveData(const std::vector<MiniMission>& saved) {
    for (const MiniMission& record : saved)
      for (MiniMission& mission : list)
        if (mission.id == record.id) {
          mission.totalCompleted = record.totalCompleted;
          break;
        }
  }

  static void DesignMembers(auto& self, auto& v) { v.List("list", self.list); }
};
