#pragma once
// The reward table. Challenges look currency rewards up by id in the designer entries (the data
// asset "RewardDatas", loaded on first use and kept for the run); an id the table lacks pays 0.
//
// A mission's currency reward by finishing place (or rank) comes from the game configuration's
// level reward, not from the table's entries: first place gets it whole, second 0.6 of it, third
// 0.4, any other place 0.3, rounded to the nearest whole coin (halves to even).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class RewardDatas {
 public:
  static constexpr const char* kResourcePath = "RewardDatas";

  enum class Type : int { SoftCurrency = 0 };

  struct Data {
    std::string id;
    Type type = Type::SoftCurrency;
    std::int32_t value = 0;
    bool usePercent = false;

    // Only soft currency exists, so the table's files name no type.
    static void DesignMembers(auto& self, auto& v) {
      v("id", self.id);
      v("value", self.value);
      v("usePercent", self.usePercent);
    }
  };

  std::vector<Data> datas;
  bool isInit = false;
  std::unordered_map<std::string, Data> dataDic;

  // The loaded table of this runtime, loaded on first use; none (logged) without the asset.
  static RewardDatas* instance();
  // Builds the lookup by id anew; of two entries with one id the first wins.
  void Init();

  // The entry with that id, else an empty entry (value 0).
  static Data GetReward(const std::string& id);
  // `order` 0 is first place (or a completed solo mission); negative orders pay as the last places.
  static Data GetReward(std::int32_t order);

  static void DesignMembers(auto& self, auto& v) { v.List("datas", self.datas); }
};
