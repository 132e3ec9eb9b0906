// Analytics ids and cutting: Unicode lower case, blanks and hyphens, the dotless i, and cuts that
// never split a character.
#include <gtest/gtest.h>

#include "services/AnalyticsText.hpp"

namespace {

struct TextCase {
  const char* name;
  const char* input;
  const char* id;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

const TextCase kIdCases[] = {
    {"CapitalsJoinWithoutUnderscore", "UpgradeClick", "upgradeclick"},
    {"BlanksAndHyphens", "Jump Distance-Race", "jump_distance_race"},
    {"EmptyStaysEmpty", "", ""},
    {"DotlessIBecomesI", "ılık", "ilik"},
    {"DottedCapitalIBecomesI", "İSTANBUL", "istanbul"},
    {"LatinAccents", "ÉCOLE Ñandú", "école_ñandú"},
    {"GreekAndCyrillic", "ΣΟΦΙΑ Москва", "σοφια_москва"},
    {"DigitsUnderscoresAndSymbolsKept", "Level_01 (A)!", "level_01_(a)!"},
    {"FullWidthLetters", "ＡＢＣ", "ａｂｃ"},
    {"TabsAreNotBlanks", "a\tB", "a\tb"},
    {"InvalidBytesBecomeReplacement", "a\xC3(B\xFF", "a\xEF\xBF\xBD(b\xEF\xBF\xBD"},
};

class AnalyticsIdCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(AnalyticsIdCases, Normalise) { EXPECT_EQ(AnalyticsText::ToId(GetParam().input), GetParam().id); }

INSTANTIATE_TEST_SUITE_P(AnalyticsText, AnalyticsIdCases, ::testing::ValuesIn(kIdCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AnalyticsText, LowerCaseChangesOnlyLetters) {
  EXPECT_EQ(AnalyticsText::ToLower("Ab-C D"), "ab-c d");
  EXPECT_EQ(AnalyticsText::LowerOf(U'Ā'), U'ā');  // alternating pairs
  EXPECT_EQ(AnalyticsText::LowerOf(U'ā'), U'ā');
  EXPECT_EQ(AnalyticsText::LowerOf(U'Ω'), U'ω');
  EXPECT_EQ(AnalyticsText::LowerOf(U'\U00010400'), U'\U00010428');  // Deseret, four bytes
  EXPECT_EQ(AnalyticsText::LowerOf(U'7'), U'7');
}

TEST(AnalyticsText, CutCountsCharactersNotBytes) {
  EXPECT_EQ(AnalyticsText::Cut("abcdef", 4), "abcd");
  EXPECT_EQ(AnalyticsText::Cut("abc", 40), "abc");
  EXPECT_EQ(AnalyticsText::Cut("añb", 2), "añ");
  EXPECT_EQ(AnalyticsText::Cut("ab\xF0\x9F\x98\x80" "cd", 3), "ab\xF0\x9F\x98\x80");
  EXPECT_EQ(AnalyticsText::Cut("ab\xF0\x9F\x98\x80" "cd", 2), "ab");
  EXPECT_EQ(AnalyticsText::Cut("", 5), "");
  // A cut sequence at the end is one character and becomes the replacement, never a partial byte run.
  EXPECT_EQ(AnalyticsText::Cut("ab\xE2\x82", 3), "ab\xEF\xBF\xBD");
}

}  // namespace
