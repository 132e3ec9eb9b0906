/*
 * Checks case mapping on UTF-8 strings and on single code points across several scripts. Each
 * character maps to exactly one character, so letters whose full mapping would be longer stay as
 * they are or take a one-character form. The mapping does not depend on a locale.
 */
#include "engine/text/TextCase.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

struct UpperCase {
  const char* name;
  const char* text;
  const char* upper;
};
// GoogleTest finds this through the namespace of the type, so it must stay beside UpperCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.name; }

class TextCaseUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(TextCaseUpper, UpperCaseMapsEveryScriptOneCharacterForOne) {
  EXPECT_EQ(ToUpperInvariant(GetParam().text), GetParam().upper);
}

// The full upper case of "ß" is the two letters "SS", so it stays. The title-case "ǅ" still rises
// to "Ǆ". The byte FF cannot occur in UTF-8 and comes out as the replacement character U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TextCaseUpper,
    ::testing::Values(UpperCase{"Latin", "élan", "ÉLAN"}, UpperCase{"LatinExtended", "ÿ ā ő ǆ ǅ", "Ÿ Ā Ő Ǆ Ǆ"},
                      UpperCase{"DotlessIAndLongS", "ı ſ", "I S"}, UpperCase{"SharpSStays", "straße", "STRAßE"},
                      UpperCase{"GreekFinalSigmaAndMicro", "σοφίας µ", "ΣΟΦΊΑΣ Μ"},
                      UpperCase{"GreekIotaSubscriptTakesTitleCase", "ᾀ ᾳ", "ᾈ ᾼ"}, UpperCase{"Cyrillic", "ёлка", "ЁЛКА"},
                      UpperCase{"Armenian", "բարեւ", "ԲԱՐԵՒ"}, UpperCase{"FourBytes", "\U00010428", "\U00010400"},
                      UpperCase{"NotUtf8", "a\xFF", "A\xEF\xBF\xBD"}),
    [](const auto& row) { return std::string(row.param.name); });

// Starts from capitals because the other direction does not hold for each letter: "ı" goes up to
// "I", which comes down as "i".
TEST(TextCase, UpperAndLowerCaseRoundTripCasedLetters) {
  for (char32_t c : {U'É', U'Ω', U'Ж', U'Ա', U'Ⰰ', U'\U0001E900'}) EXPECT_EQ(UpperOf(LowerOf(c)), c);
}

}  // namespace
}  // namespace engine::text
