#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(Utf8, FirstCharactersCountsCharactersNotBytes) {
  EXPECT_EQ(FirstCharacters("abcdef", 4), "abcd");
  EXPECT_EQ(FirstCharacters("abc", 40), "abc");
  EXPECT_EQ(FirstCharacters("añb", 2), "añ");
  EXPECT_EQ(FirstCharacters("ab\xF0\x9F\x98\x80" "cd", 3), "ab\xF0\x9F\x98\x80");
  EXPECT_EQ(FirstCharacters("ab\xF0\x9F\x98\x80" "cd", 2), "ab");
  EXPECT_EQ(FirstCharacters("", 5), "");
  // A cut sequence at the end is one character and becomes the replacement, never a partial byte run.
  EXPECT_EQ(FirstCharacters("ab\xE2\x82", 3), "ab\xEF\xBF\xBD");
}

TEST(Utf8, CharacterCountCountsCodePoints) {
  EXPECT_EQ(CharacterCount(""), 0u);
  EXPECT_EQ(CharacterCount("añb\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(CharacterCount("ab\xE2\x82"), 4u) << "each byte of a cut sequence counts once";
}

TEST(Utf8, InvalidSequencesDecodeAsOneReplacementPerByte) {
  // An overlong "/", a surrogate and a stray continuation byte.
  for (const std::string_view bad : {"\xC0\xAF", "\xED\xA0\x80", "\x80"}) {
    std::size_t i = 0;
    EXPECT_EQ(DecodeUtf8(bad, i), kReplacementCharacter);
    EXPECT_EQ(i, 1u);
  }
}

TEST(Utf8, EncodeDecodeRoundTrip) {
  for (const char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    std::string s;
    AppendUtf8(s, c);
    std::size_t i = 0;
    EXPECT_EQ(DecodeUtf8(s, i), c);
    EXPECT_EQ(i, s.size());
  }
}

}  // namespace
}  // namespace engine::text
