/*
 * Checks the reading of integers and floating-point numbers from text, where the styles decide
 * which notations are allowed and an empty optional means the text was refused. Tables cover the
 * plain cases; separate tests cover range limits, single precision, NaN and the sign of zero,
 * which an equality check cannot show. The two families treat size differently: an integer out of
 * range is refused, while a floating-point number too large becomes infinity and one too small
 * becomes zero.
 */
#include "engine/text/NumberParse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine::text {
namespace {

struct IntegerCase {
  const char* name;
  const char* text;
  NumberStyles styles;
  // Holds nullopt when the text must be refused, so a parser that returned 0 for bad input would
  // fail the row.
  std::optional<std::int64_t> expected;
};

class ParseInt64Table : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseInt64Table, Reads) { EXPECT_EQ(TryParseInt64(GetParam().text, GetParam().styles), GetParam().expected); }

constexpr auto Integer = NumberStyles::Integer;
constexpr auto Any = NumberStyles::Any;
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// Separators may stand anywhere after the first digit and group sizes are not checked, so "
// -1,2,34 " reads as -1234 while ",5" is refused. A fraction is accepted if it is all zeros:
// "12.000" gives 12 and "1.5" gives nothing. The smallest value has a magnitude one above the
// largest, so gathering digits as a positive int64 and negating them at the end would overflow.
const IntegerCase integerCases[] = {
    {"Plain", "638000000000000000", Integer, 638000000000000000},
    {"BlanksAndSign", " \t-42 \n", Integer, -42},
    {"PlusSign", "+7", Integer, 7},
    {"NegativeZero", "-0", Integer, 0},
    {"LargestValue", "9223372036854775807", Integer, Int64Max},
    {"SmallestValue", "-9223372036854775808", Integer, Int64Min},
    {"ThousandsNeedTheStyle", "1,234", Integer, std::nullopt},
    {"ThousandsWithAny", "1,234,567", Any, 1234567},
    {"ThousandsAnywhereAfterADigit", " -1,2,34 ", Any, -1234},
    {"Parentheses", "(5)", Any, -5},
    {"TrailingSign", "5-", Any, -5},
    {"Exponent", "1e3", Any, 1000},
    {"ZeroFraction", "12.000", Any, 12},
    {"CurrencySymbol", "\xC2\xA4" "10", Any, 10},
    {"Empty", "", Integer, std::nullopt},
    {"OnlyBlanks", "   ", Integer, std::nullopt},
    {"Letters", "abc", Integer, std::nullopt},
    {"TrailingGarbage", "12a", Integer, std::nullopt},
    {"BlankAfterSign", "- 5", Integer, std::nullopt},
    {"DecimalPointNeedsTheStyle", "1.0", Integer, std::nullopt},
    {"NonZeroFraction", "1.5", Any, std::nullopt},
    {"LeadingThousandsSeparator", ",5", Any, std::nullopt},
    {"UnclosedParenthesis", "(5", Any, std::nullopt},
    {"TwoSigns", "-5-", Any, std::nullopt},
    {"Overflow", "9223372036854775808", Integer, std::nullopt},
    {"NegativeOverflow", "-9223372036854775809", Integer, std::nullopt},
    {"ExponentOverflow", "1e30", Any, std::nullopt},
    {"Hexadecimal", "0x10", Any, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseInt64Table, ::testing::ValuesIn(integerCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(NumberParse, Int32Range) {
  EXPECT_EQ(TryParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(TryParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
  // One past the largest value must be refused, not wrapped to a negative number.
  EXPECT_EQ(TryParseInt32("2147483648"), std::nullopt);
}

struct FloatCase {
  const char* name;
  const char* text;
  // Compared exactly, with no tolerance. NaN cannot be a row because it is not equal to itself,
  // and a negative zero would pass for a positive one.
  std::optional<double> expected;
};

class ParseDoubleTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ParseDoubleTable, Reads) { EXPECT_EQ(TryParseDouble(GetParam().text), GetParam().expected); }

// The comma is a thousands separator, not a decimal mark, so "2,5." reads as 25. Digits may be
// missing on one side of the point, but an exponent mark needs digits after it.
const FloatCase floatCases[] = {
    {"Decimal", "2.5", 2.5},
    {"BlanksAndSign", " -2.5 ", -2.5},
    {"Exponent", "1e3", 1000.0},
    {"NegativeExponent", "25E-1", 2.5},
    {"Thousands", "1,000.5", 1000.5},
    {"LeadingPoint", ".5", 0.5},
    {"TrailingPoint", "5.", 5.0},
    {"Infinity", "Infinity", std::numeric_limits<double>::infinity()},
    {"NegativeInfinityAnyCase", " -infinity ", -std::numeric_limits<double>::infinity()},
    {"TooLargeIsInfinity", "1e400", std::numeric_limits<double>::infinity()},
    {"TooSmallIsZero", "1e-400", 0.0},
    {"Letters", "abc", std::nullopt},
    {"TwoPoints", "1.5.2", std::nullopt},
    {"CommaDecimal", "2,5.", 25.0},
    {"Hexadecimal", "0x10", std::nullopt},
    {"DanglingExponent", "1e", std::nullopt},
    {"Empty", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseDoubleTable, ::testing::ValuesIn(floatCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The text must be rounded once, straight to float. 16777217 is 2^24 + 1, midway between the
// floats 16777216 and 16777218.
TEST(NumberParse, FloatsRoundCorrectlyInSinglePrecision) {
  EXPECT_EQ(TryParseSingle("0.1"), 0.1f);
  EXPECT_EQ(TryParseSingle("16777217"), 16777216.0f);  // halfway, to even
  EXPECT_EQ(TryParseSingle("3.4028235E+38"), std::numeric_limits<float>::max());
  EXPECT_EQ(TryParseSingle("1e39"), std::numeric_limits<float>::infinity());
  // The Integer style does not allow a decimal point, and this holds for the float reader too.
  EXPECT_EQ(TryParseSingle("0.1", NumberStyles::Integer), std::nullopt);
}

TEST(NumberParse, NaNAndNegativeZero) {
  EXPECT_TRUE(std::isnan(*TryParseSingle("NaN")));
  EXPECT_TRUE(std::isnan(*TryParseDouble("nan")));
  // Zero and negative zero compare equal, so the sign bit is read instead.
  EXPECT_TRUE(std::signbit(*TryParseDouble("-0")));
  // A value too small for a double becomes zero but keeps its sign.
  EXPECT_TRUE(std::signbit(*TryParseDouble("-1e-400")));
}

}  // namespace
}  // namespace engine::text
