/*
 * Narrows the view from both ends without copying, so the result is valid only as long as the
 * caller's characters.
 */
#include "engine/text/Trim.hpp"

namespace engine::text {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kBlanks);
  // An npos start would make `substr` throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace engine::text
