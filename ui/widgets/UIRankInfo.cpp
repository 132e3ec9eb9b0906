/*
 * Formats a rank as an ordinal and rewrites the label only when the number differs from the one
 * held.
 */
#include "ui/widgets/UIRankInfo.hpp"

#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/TextBase.hpp"

void UIRankInfo::set_rank(std::int32_t value) {
  if (value == _rank) return;
  _rank = value;
  if (engine::ui::TextBase* label = rankValue.get()) label->set_text(RankToString(value, false));
}

// Only 1, 2 and 3 take their own suffix: 11 reads "11th" and 21 "21th".
std::string UIRankInfo::RankToString(std::int32_t value, bool toUpper) {
  // Checked before any suffix is chosen: 998 still reads "998th".
  if (value >= 999) return "!?";
  const char* suffix = value == 1 ? "st" : value == 2 ? "nd" : value == 3 ? "rd" : "th";
  const std::string text = engine::text::ToString(value) + suffix;
  // Upper case changes only the suffix, giving "1ST".
  return toUpper ? engine::text::ToUpperInvariant(text) : text;
}
