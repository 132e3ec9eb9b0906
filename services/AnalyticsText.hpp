#pragma once
// Text rules of analytics names and values, on UTF-8 text:
// - ToLower: invariant lower case of every character by the Unicode simple case mapping (one
//   character for one, so "É" becomes "é" and the result never depends on the device's language);
// - ToId: ToLower, then every blank and every hyphen becomes "_" and every dotless "ı" becomes "i";
//   nothing else is changed or removed ("Jump Distance-Race" gives "jump_distance_race");
// - Cut: the first N characters, counted in code points, so a multi-byte character is never split.
// Bytes that are not UTF-8 become U+FFFD, one character each.
#include <cstddef>
#include <string>
#include <string_view>

class AnalyticsText {
 public:
  static std::string ToLower(std::string_view text);
  static std::string ToId(std::string_view text);
  static std::string Cut(std::string_view text, std::size_t maxCharacters);
  // The lower case of one code point.
  static char32_t LowerOf(char32_t c);
};
