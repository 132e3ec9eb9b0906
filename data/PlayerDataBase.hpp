#pragma once
// The player's identity as others see it. Plain stored data; stored within UserData's record.
#include <string>

#include "data/SaveLayout.hpp"

class PlayerDataBase {
 public:
  std::string id;
  std::string name;
  std::string countryCode;

  static void SaveMembers(auto& self, auto& v) {
    v("id", self.id);
    v("name", self.name);
    v("countryCode", self.countryCode);
  }
};
