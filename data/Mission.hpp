#pragma once
// One target of a level: the value to reach (or, in races, the place to beat) and its rewards.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Reward.hpp"

class Mission {
 public:
  std::string name;
  std::string id;
  engine::Ref<engine::Sprite> thumbnail;
  std::int32_t index = 0;  // position in its level
  std::int32_t target = 1;
  std::vector<Reward> rewards{Soft(1000.0f), Level(100.0f)};

  static void DesignMembers(auto& self, auto& v) {
    v("name", self.name);
    v("id", self.id);
    v("thumbnail", self.thumbnail);
    v("index", self.index);
    v("target", self.target);
    v.List("rewards", self.rewards);
  }

 private:
  static Reward Soft(float value) {
    Reward r;
    r.value = value;
    return r;
  }
  static Reward Level(float value) {
    Reward r;
    r.type = CurrencyType::Level;
    r.value = value;
    return r;
  }
};
