#pragma once
// UTF-8 code points: decoding one at a time, encoding, and cutting text to a number of characters.
// Bytes that do not form a valid UTF-8 sequence decode as U+FFFD, one character per byte, so every
// function here accepts any input and never splits a valid multi-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `i` and moves `i` past it (`i` must be below `text.size()`).
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
// Appends the encoding of `c` (a code point below 0x110000).
void AppendUtf8(std::string& out, char32_t c);
// The first `maxCharacters` characters of `text`, invalid bytes replaced.
std::string FirstCharacters(std::string_view text, std::size_t maxCharacters);
// The number of characters of `text`, each invalid byte counting as one.
std::size_t CharacterCount(std::string_view text);

}  // namespace engine::text
