/*
 * Checks how version text of two to four numeric components is parsed, ordered and printed back.
 * Components compare as numbers from left to right, and one that was left out ranks below a given
 * zero, so "1.2" and "1.2.0" differ. Text outside that shape gives no version at all.
 */
#include "engine/text/Version.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct CompareCase {
  const char* name;
  const char* a;
  const char* b;
  int expected;  // sign of a compared with b
};

class VersionCompareTable : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionCompareTable, Compares) {
  const auto a = Version::TryParse(GetParam().a);
  const auto b = Version::TryParse(GetParam().b);
  // Both optionals are dereferenced next, so a row with unreadable text has to stop here.
  ASSERT_TRUE(a && b);
  const auto order = *a <=> *b;
  // An ordering can be compared with a literal zero but is no int, so it is folded into -1, 0 or
  // 1.
  EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), GetParam().expected);
}

const CompareCase compareCases[] = {
    {"MissingBuildIsLower", "1.2", "1.2.0", -1},
    {"GivenBuildIsHigher", "1.2.0", "1.2", 1},
    {"MissingRevisionIsLower", "1.2.3", "1.2.3.0", -1},
    {"NumericNotTextual", "1.10", "1.9", 1},
    {"MajorFirst", "2.0", "10.0", -1},
    {"MinorBeforeBuild", "1.3", "1.2.9", 1},
    {"Equal", "1.2.3.4", "1.2.3.4", 0},
    {"LeadingZeros", "01.002", "1.2", 0},
    {"BlanksAroundComponents", " 1 . 2 ", "1.2", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, VersionCompareTable, ::testing::ValuesIn(compareCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Version, RejectsWhatSystemVersionRejects) {
  // The long number is refused because it does not fit a 32-bit component.
  for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "a.b", "1.2 beta", "1.2.3a",
                          "99999999999.1", "1,2"})
    EXPECT_FALSE(Version::TryParse(bad)) << bad;
}

TEST(Version, ComponentsAndText) {
  const auto v = Version::TryParse("1.2.3");
  ASSERT_TRUE(v);
  // A missing component is held as -1 and left out of the printed text. The extra parentheses keep
  // the macro from splitting at the commas inside the braces.
  EXPECT_EQ(*v, (Version{1, 2, 3, -1}));
  EXPECT_EQ(v->ToString(), "1.2.3");
  EXPECT_EQ(Version::TryParse("4.5")->ToString(), "4.5");
  EXPECT_EQ(Version::TryParse("4.5.6.7")->ToString(), "4.5.6.7");
}

}  // namespace
}  // namespace engine
