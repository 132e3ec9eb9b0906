#pragma once
// Text helpers of the game.
#include <string>
#include <string_view>

namespace StringExtend {

// An id from a display name, as analytics names and catalogue ids are made: invariant lower case
// (engine::text::ToLowerInvariant, so "É" becomes "é"), every blank (space, tab to carriage return,
// Unicode spaces) and every '-' becomes '_', and the dotless i "ı" becomes "i". Nothing else is
// changed or removed; bytes that are not UTF-8 become U+FFFD; empty text gives empty text.
//   RegexToId("Jump Distance-Race") == "jump_distance_race"
std::string RegexToId(std::string_view value);

}  // namespace StringExtend
