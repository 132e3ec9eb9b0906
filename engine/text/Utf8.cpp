/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 is the one place that judges validity;
 * FirstCharacters and CharacterCount step through text with it, so they agree on what one
 * character is.
 */
#include "engine/text/Utf8.hpp"

namespace engine::text {

// Each failure moves `i` by a single byte, so the bytes after a bad lead are examined afresh: E2
// 41 gives U+FFFD and then 'A'.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t c = 0;
  // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacementCharacter;
  }
  // Checked first, so the loop below cannot read past the end of a truncated sequence.
  if (i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return kReplacementCharacter;
  }
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacementCharacter;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacementCharacter;
  }
  i += static_cast<std::size_t>(length);
  return c;
}

// U+00E9 takes the two-byte form: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string FirstCharacters(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  // Re-encoding may lengthen the text, as an invalid byte becomes three.
  for (std::size_t n = 0; n < maxCharacters && i < text.size(); ++n) AppendUtf8(out, DecodeUtf8(text, i));
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) DecodeUtf8(text, i);
  return count;
}

}  // namespace engine::text
