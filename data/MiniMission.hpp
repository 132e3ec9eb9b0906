#pragma once
// A mini mission: a target in one game mode, how often it was completed and its payouts. Plain
// stored data with the defaults on construction.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameMode.hpp"
#include "data/MissionReward.hpp"

class MiniMission {
 public:
  std::string name;
  std::string id;
  GameMode mode = GameMode::Time;
  float target = 0.0f;
  std::int32_t totalCompleted = 0;  // 0 = never completed
  std::vector<MissionReward> rewards{MissionReward{MissionRewardType::SoftCurrency, 100}};

  void Complete() { ++totalCompleted; }

  static constexpr SaveClass kSaveClass{"MiniMission", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("name", self.name);
    v("id", self.id);
    v("mode", self.mode);
    v("target", self.target);
    v("totalCompleted", self.totalCompleted);
    v.List("rewards", self.rewards);
  }
};
