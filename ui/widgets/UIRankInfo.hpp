#pragma once
// The level panel's rank: "1st", "2nd", "3rd", "4th"…; 999 and above read "!?".
#include <cstdint>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class TextBase;
}

class UIRankInfo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> rankValue;

  std::int32_t rank() const { return _rank; }
  // Shows the rank when it changes.
  void set_rank(std::int32_t value);

  static std::string RankToString(std::int32_t value, bool toUpper);

 private:
  std::int32_t _rank = 9;
};
