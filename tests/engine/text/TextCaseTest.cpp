#include "engine/text/TextCase.hpp"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(TextCase, ChangesAsciiLetters) {
  EXPECT_EQ(ToLowerInvariant("Jump Distance-Race_01"), "jump distance-race_01");
  EXPECT_EQ(ToUpperInvariant("1st lap"), "1ST LAP");
  EXPECT_EQ(ToLowerInvariant(""), "");
}

TEST(TextCase, LowerCaseMapsEveryScriptOneCharacterForOne) {
  // "É" lowers, the dotless "ı" is already lower case; "İ" lowers to a plain "i".
  EXPECT_EQ(ToLowerInvariant("\xC3\x89" "A\xC4\xB1"), "\xC3\xA9" "a\xC4\xB1");
  EXPECT_EQ(ToLowerInvariant("İSTANBUL ΣΟΦΙΑ"), "istanbul σοφια");
  EXPECT_EQ(LowerOf(U'Ā'), U'ā');  // alternating pairs
  EXPECT_EQ(LowerOf(U'ā'), U'ā');
  EXPECT_EQ(LowerOf(U'Ω'), U'ω');
  EXPECT_EQ(LowerOf(U'\U00010400'), U'\U00010428');  // Deseret, four bytes
  EXPECT_EQ(LowerOf(U'7'), U'7');
}

TEST(TextCase, UpperCaseLeavesOtherBytesWhole) {
  EXPECT_EQ(ToUpperInvariant("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
}

}  // namespace
}  // namespace engine::text
