#pragma once
// A named reward that can be claimed once; its id is made from the name on every read (lower case,
// every blank turned into "_").
#include <string>

class RewardData {
 public:
  std::string name;
  bool isClaimed = false;

  std::string id() const;

  static void DesignMembers(auto& self, auto& v) {
    v("name", self.name);
    v("isClaimed", self.isClaimed);
  }
};
