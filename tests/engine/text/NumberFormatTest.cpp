/*
 * Pins the text that numbers and booleans turn into, and the separate rounding done by MathRound.
 * Two tables drive most of it: one pairs a value with a format, the other holds default text that
 * was made while the table was built. The formatted rows also demand an empty log, since a
 * rejected format falls back to the default text with a warning. Text formatting takes halves away
 * from zero while MathRound takes them to the even neighbour, so expected values cannot be carried
 * from one group to the other.
 */
#include "engine/text/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"

namespace engine::text {
namespace {

enum class Arg { Single, Double, Int };

// One row of the format table. The kind decides which of the two value fields is read, so a row is
// built through F, D or I, which set the unused field to zero.
struct FormatCase {
  const char* name;
  Arg kind;
  double value;  // float cases are narrowed from it; int cases use `integer`
  std::int64_t integer;
  const char* format;
  const char* expected;
};

// Widening a float to double is exact, so FormatRow gets the same float back when it narrows the
// value.
constexpr FormatCase F(const char* name, float v, const char* format, const char* expected) {
  return {name, Arg::Single, v, 0, format, expected};
}
constexpr FormatCase D(const char* name, double v, const char* format, const char* expected) {
  return {name, Arg::Double, v, 0, format, expected};
}
// Integers have their own field because a double cannot hold every 64-bit value.
constexpr FormatCase I(const char* name, std::int64_t v, const char* format, const char* expected) {
  return {name, Arg::Int, 0, v, format, expected};
}

// Picks the ToString overload through the static type of the argument. The cast for Single
// matters: without it a float row would be formatted as a double and keep 15 digits instead of 7
// in custom formats.
std::string FormatRow(const FormatCase& c) {
  switch (c.kind) {
    case Arg::Single: return ToString(static_cast<float>(c.value), c.format);
    case Arg::Double: return ToString(c.value, c.format);
    case Arg::Int: return ToString(c.integer, c.format);
  }
  // All three kinds return above; this gives the function a result on the path after the switch as
  // well.
  return {};
}

class NumberFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTable, Formats) {
  LogCapture log;
  EXPECT_EQ(FormatRow(GetParam()), GetParam().expected) << "format \"" << GetParam().format << "\"";
  // The default text can equal the expected text, as with 2.5 under "0.###", so a matching string
  // alone does not prove that the format was accepted.
  EXPECT_TRUE(log.entries().empty());
}

// 1.005 is stored slightly below its decimal value. F2 sees that and gives 1.00, while "#0.00"
// first cuts it to 15 digits, which reads 1.00500000000000, and then rounds the half up to 1.01.
// The section for a value is settled after rounding: 0.04 under "0.0;(0.0);zero" becomes 0.0 and
// so takes the third section. A comma after the last digit placeholder divides by 1000, which
// turns 1234567 into 1,235 and the integer -400 into 0 without a sign.
const FormatCase formatCases[] = {
    // Format rounding is half away from zero, on the exact value for standard formats.
    D("F0HalfUp", 2.5, "F0", "3"),
    D("F0NegativeHalfAway", -2.5, "F0", "-3"),
    D("F0OneAndHalf", 1.5, "F0", "2"),
    D("F2ExactEighth", 0.125, "F2", "0.13"),
    D("CustomExactEighth", 0.125, "#0.00", "0.13"),
    F("CustomFloatQuarter", 0.25f, "#0.0", "0.3"),
    F("F1FloatQuarter", 0.25f, "F1", "0.3"),
    F("CustomFloatAboveHalf", 1.45f, "#0.0", "1.5"),
    F("F1FloatAboveHalf", 1.45f, "F1", "1.5"),
    F("CustomHalfToOne", 0.5f, "#0", "1"),
    D("CustomNegativeHalf", -0.5, "#0", "-1"),
    D("CustomCarryIntoNewDigit", 9.95, "#0.0", "10.0"),
    // Standard formats see the binary value, custom formats its first 15 (double) or 7 (float) digits.
    D("F2DoubleBelowHalf", 1.005, "F2", "1.00"),
    D("CustomDoubleFifteenDigits", 1.005, "#0.00", "1.01"),
    D("F1DoubleBelowHalf", 1.45, "F1", "1.4"),
    D("CustomDoubleBelowHalf", 1.45, "#0.0", "1.5"),
    F("CustomFloatSevenDigits", 1234567.891f, "#0.00", "1234568.00"),
    F("F2FloatExactValue", 1234567.891f, "F2", "1234567.88"),
    F("F0LargeFloatExact", 1e20f, "F0", "100000002004087734272"),
    // The formats the game uses.
    F("TwoDigitsPadded", 5.0f, "00", "05"),
    F("TwoDigitsRoundsDown", 7.4f, "00", "07"),
    F("TwoDigitsGrows", 123.6f, "00", "124"),
    I("HashZeroPads", 7, "#00", "07"),
    I("ThreeZeros", 5, "000", "005"),
    I("HashThreeZeros", 12, "#000", "012"),
    F("HashZeroZeroPointZero", 5.25f, "#00.0", "05.3"),
    F("HashZeroPointZero", 42.04f, "#0.0", "42.0"),
    F("HashZeroPointZeroZero", 0.5f, "#0.00", "0.50"),
    D("SixDecimals", 0.0123456789, "#0.000000", "0.012346"),
    D("ThreeDecimals", 1.7777, "#0.000", "1.778"),
    I("SingleZero", 3, "0", "3"),
    F("HashZeroRoundsInteger", 1234.5f, "#0", "1235"),
    F("F0Speed", 87.5f, "F0", "88"),
    F("F1Distance", 31.45f, "F1", "31.5"),
    D("F2Default", 3.14159, "F", "3.14"),
    D("N0Groups", 1234567.5, "N0", "1,234,568"),
    D("N2Negative", -1234.5, "N", "-1,234.50"),
    I("D2", 5, "D2", "05"),
    I("D3", 7, "D3", "007"),
    I("D2Wider", 250, "D2", "250"),
    I("D2Negative", -5, "D2", "-05"),
    I("D2Zero", 0, "D2", "00"),
    I("IntegerF2", 5, "F2", "5.00"),
    I("IntegerN0", -1234567, "N0", "-1,234,567"),
    I("IntegerHashZeroPointZero", 12, "#0.0", "12.0"),
    // Custom format features.
    D("GroupsAndDecimals", -1234.5678, "#,##0.00", "-1,234.57"),
    D("OptionalDecimals", 2.5, "0.###", "2.5"),
    D("NoZeroPlaceholder", 0.0, "#", ""),
    D("NegativeSection", -2.5, "0.0;(0.0)", "(2.5)"),
    D("ZeroSection", 0.0, "0.0;(0.0);zero", "zero"),
    D("RoundsIntoZeroSection", 0.04, "0.0;(0.0);zero", "zero"),
    D("Percent", 0.256, "0%", "26%"),
    D("Exponent", 1234.5, "0.00E+00", "1.23E+03"),
    D("ScalingComma", 1234567.0, "#,##0,", "1,235"),
    D("QuotedLiteral", 2.5, "'#'0.0", "#2.5"),
    D("EscapedLiteral", 2.5, "\\#0", "#3"),
    // A negative float that rounds to zero keeps its sign; an integer does not.
    D("F2NegativeZero", -0.001, "F2", "-0.00"),
    D("CustomNegativeZero", -0.001, "#0.0", "-0.0"),
    I("IntegerScaledToZero", -400, "0,", "0"),
    // General and exponent standard formats.
    D("G3Exponent", 1234.5678, "G3", "1.23E+03"),
    D("G3Fixed", 1.005, "G3", "1"),
    D("E2", 1234.5, "E2", "1.23E+003"),
    D("LowerE", 1234.5, "e1", "1.2e+003"),
    // Non-finite values print their symbols whatever the format.
    D("NaNCustom", std::numeric_limits<double>::quiet_NaN(), "#0.0", "NaN"),
    F("NegativeInfinityF2", -std::numeric_limits<float>::infinity(), "F2", "-Infinity"),
};

// The row name becomes part of the test name, so it must be unique in the table and hold letters,
// digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatTable, ::testing::ValuesIn(formatCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Holds finished text instead of a value, so one table can mix float, double, bool and integer
// overloads without a kind field.
struct DefaultTextCase {
  const char* name;
  std::string text;
  const char* expected;
};

class DefaultTextTable : public ::testing::TestWithParam<DefaultTextCase> {};

TEST_P(DefaultTextTable, Prints) { EXPECT_EQ(GetParam().text, GetParam().expected); }

const DefaultTextCase defaultTextCases[] = {
    {"FloatTenth", ToString(0.1f), "0.1"},
    {"FloatSmallExponent", ToString(1e-05f), "1E-05"},
    {"FloatFourDecimals", ToString(0.0001f), "0.0001"},
    {"FloatLargeExponent", ToString(1.5e10f), "1.5E+10"},
    {"FloatNineDigitsFixed", ToString(123456789.0f), "123456790"},
    {"FloatTenDigitsExponent", ToString(1e9f), "1E+09"},
    {"FloatShortest", ToString(123.456f), "123.456"},
    {"FloatMax", ToString(std::numeric_limits<float>::max()), "3.4028235E+38"},
    {"FloatDenormal", ToString(std::numeric_limits<float>::denorm_min()), "1E-45"},
    {"FloatNegative", ToString(-2.5f), "-2.5"},
    {"FloatNegativeZero", ToString(-0.0f), "-0"},
    {"FloatNaN", ToString(std::numeric_limits<float>::quiet_NaN()), "NaN"},
    {"FloatInfinity", ToString(std::numeric_limits<float>::infinity()), "Infinity"},
    {"FloatNegativeInfinity", ToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
    {"FloatWidenedToDouble", ToString(static_cast<double>(0.1f)), "0.10000000149011612"},
    {"DoubleSum", ToString(0.1 + 0.2), "0.30000000000000004"},
    {"DoubleInteger", ToString(60.0), "60"},
    {"DoubleSeventeenDigitsFixed", ToString(1e16), "10000000000000000"},
    {"DoubleEighteenDigitsExponent", ToString(1e17), "1E+17"},
    {"DoubleMax", ToString(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
    {"DoubleDenormal", ToString(5e-324), "5E-324"},
    {"RoundTripFormat", ToString(0.1f, "R"), "0.1"},
    {"GeneralFormat", ToString(35.0f, "G"), "35"},
    {"True", ToString(true), "True"},
    {"False", ToString(false), "False"},
    {"Int", ToString(-42), "-42"},
    {"Int64Min", ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
    {"UInt64Max", ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DefaultTextTable, ::testing::ValuesIn(defaultTextCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(NumberFormat, RejectedFormatLogsAndGivesDefaultText) {
  LogCapture log;
  // D needs an integer, R is refused for an integer, and Q is no known format; each falls back to
  // the default text and adds one warning.
  EXPECT_EQ(ToString(1.5f, "D2"), "1.5");
  EXPECT_EQ(ToString(5, "R"), "5");
  EXPECT_EQ(ToString(2.5, "Q1"), "2.5");
  EXPECT_EQ(log.messages(LogType::Warning).size(), 3u);
}

// Leaves the error code of from_chars unread: on failure the value stays zero, which equals none
// of the inputs used below, so unreadable text still fails the comparison.
template <typename T>
T ReadBack(const std::string& text) {
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(NumberFormat, DefaultTextReadsBackToTheSameValue) {
  // The inputs sit at awkward places: 16777217 has no float of its own and becomes 16777216 in the
  // literal, and 3.0e-39f is below the normal float range.
  for (const float f : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.0e-39f, 9.999999e-5f, 7.0e22f})
    EXPECT_EQ(ReadBack<float>(ToString(f)), f) << ToString(f);
  // 2.2250738585072014e-308 is the smallest normal double, right at the edge where precision
  // starts to drop.
  for (const double d : {0.1, 1.0 / 3.0, 2.2250738585072014e-308, 123456789012345678.0})
    EXPECT_EQ(ReadBack<double>(ToString(d)), d) << ToString(d);
}

TEST(MathRound, HalvesGoToEven) {
  EXPECT_EQ(MathRound(2.5), 2.0);
  EXPECT_EQ(MathRound(3.5), 4.0);
  EXPECT_EQ(MathRound(-2.5), -2.0);
  // The even rule applies to exact ties; anything above the half goes up.
  EXPECT_EQ(MathRound(2.5000001), 3.0);
}

// The value is multiplied by a power of ten, rounded to even and divided again, so the product
// decides. 2.675 * 100 comes out as exactly 267.5 and goes to 268, while 1.005 * 100 comes out
// just below 100.5 and goes to 100.
TEST(MathRound, DigitsScaleInDouble) {
  EXPECT_EQ(MathRound(0.125, 2), 0.12);
  EXPECT_EQ(MathRound(0.375, 2), 0.38);
  EXPECT_EQ(MathRound(1.005, 2), 1.0);
  EXPECT_EQ(MathRound(2.675, 2), 2.68);
  EXPECT_EQ(MathRound(1234.5678, 0), 1235.0);
  EXPECT_EQ(MathRound(0.5, -3), 0.0);  // digits clamped to 0
  // Doubles of this size are 16 apart, so there is no fraction to round and the value must come
  // back unchanged.
  EXPECT_EQ(MathRound(1e17 + 64, 2), 1e17 + 64);
}

}  // namespace
}  // namespace engine::text
