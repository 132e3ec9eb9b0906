#pragma once
// Invariant-culture case mapping of UTF-8 text, never dependent on the device's language.
// - ToLowerInvariant lower-cases every character by the Unicode simple case mapping (one character
//   for one: "É" becomes "é", "İ" becomes "i"); bytes that are not UTF-8 become U+FFFD.
// - ToUpperInvariant upper-cases the same way ("é" becomes "É", "ı" becomes "I"); a letter whose
//   upper case is several characters ("ß") stays as it is.
#include <string>
#include <string_view>

namespace engine::text {

std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
// The lower and upper case of one code point.
char32_t LowerOf(char32_t c);
char32_t UpperOf(char32_t c);

}  // namespace engine::text
