#pragma once
// The reward table. A mission's currency reward by finishing place (or rank) comes from the game
// configuration's level reward, not from the table's entries: first place gets it whole, second
// 0.6 of it, third 0.4, any other place 0.3, rounded to the nearest whole coin (halves to even).
#include <cstdint>
#include <string>

class RewardDatas {
 public:
  enum class Type : int { SoftCurrency = 0 };

  struct Data {
    std::string id;
    Type type = Type::SoftCurrency;
    std::int32_t value = 0;
    bool usePercent = false;
  };

  // `order` 0 is first place (or a completed solo mission); negative orders pay as the last places.
  static Data GetReward(std::int32_t order);
};
