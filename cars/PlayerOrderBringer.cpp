/*
 * Puts the player's posted race position on a label as an ordinal for as long as the component is
 * enabled.
 */
#include "cars/PlayerOrderBringer.hpp"

#include <string>

#include "cars/Player.hpp"
#include "engine/text/NumberFormat.hpp"

namespace {

// English ordinals: 11th to 13th (and 111th...) take "th", other numbers ending in 1, 2, 3 take
// "st", "nd", "rd".
std::string Ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return engine::text::ToString(n) + suffix;
}

}  // namespace

void PlayerOrderBringer::OnEnable() {
  // set_order posts only on change, so a position that stays 0 may never arrive; the label
  // therefore starts at "1st".
  ShowValue(0.0f);
  Player::RegisterValueUpdateListener(PlayerStatisticsId::ORDER, this, [this](float v) { ShowValue(v); }, this);
}

void PlayerOrderBringer::OnDisable() { Player::RemoveValueUpdateListener(PlayerStatisticsId::ORDER, this); }

void PlayerOrderBringer::ShowValue(float order) {
  // Truncated, then made 1-based: 0 shows "1st", 10 shows "11th" and 21 shows "22nd".
  if (engine::ui::TextBase* label = textValue.get()) label->set_text(Ordinal(static_cast<int>(order) + 1));
}
