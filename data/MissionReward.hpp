#pragma once
// One payout of a mini mission. Plain stored data.
#include <cstdint>
#include <vector>

#include "data/MissionRewardType.hpp"

class MissionReward {
 public:
  MissionRewardType type = MissionRewardType::SoftCurrency;
  std::int32_t reward = 0;

  // The payout of a mission's first entry, whatever its type; 100 without one.
  static std::int32_t FirstOf(const std::vector<MissionReward>& rewards) {
    return rewards.empty() ? DefaultReward().reward : rewards.front().reward;
  }
  static MissionReward DefaultReward() { return {MissionRewardType::SoftCurrency, 100}; }

  // The designer files name no type: the default game pays soft currency only.
  static void DesignMembers(auto& self, auto& v) { v("reward", self.reward); }

  static constexpr SaveClass kSaveClass{"MissionReward", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("type", self.type);
    v("reward", self.reward);
  }
};
