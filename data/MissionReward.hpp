#pragma once
// One payout of a mini mission. Plain stored data.
#include <cstdint>

#include "data/MissionRewardType.hpp"

class MissionReward {
 public:
  MissionRewardType type = MissionRewardType::SoftCurrency;
  std::int32_t reward = 0;

  static constexpr SaveClass kSaveClass{"MissionReward", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("type", self.type);
    v("reward", self.reward);
  }
};
