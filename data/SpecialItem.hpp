#pragma once
// A vehicle's chosen wheel, paint or glass. Plain stored data.
#include <string>

#include "data/SaveLayout.hpp"

class SpecialItem {
 public:
  std::string id;
  std::string prefabName;

  static constexpr SaveClass kSaveClass{"SpecialItem", SaveLibrary::Base};
  static void SaveMembers(auto& self, auto& v) {
    v("id", self.id);
    v("prefabName", self.prefabName);
  }
};
