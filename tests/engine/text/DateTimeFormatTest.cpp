/*
 * Checks the text made from a tick count by custom patterns, by one-letter standard patterns and
 * by the default pattern. A tick is 100 ns, so the seven digits of the sample fraction use the
 * full precision.
 */
#include "engine/text/DateTimeFormat.hpp"

#include <gtest/gtest.h>

#include "engine/core/Clock.hpp"

namespace engine::text {
namespace {

// 2000-01-01 (a Saturday) 13:05:07.1234567.
const std::int64_t afternoon = Clock::FromDate(2000, 1, 1, 13, 5, 7) + 1'234'567;

TEST(DateTimeFormat, CustomPatterns) {
  EXPECT_EQ(FormatDateTime(afternoon, "yyyy.MM.dd.HH.mm.ss"), "2000.01.01.13.05.07");
  EXPECT_EQ(FormatDateTime(afternoon, "'SS-'yyyy.MM.dd.HH.mm.ss'.png'"), "SS-2000.01.01.13.05.07.png");
  EXPECT_EQ(FormatDateTime(afternoon, "hh:mm:ss tt"), "01:05:07 PM");
  EXPECT_EQ(FormatDateTime(afternoon, "mm:ss"), "05:07");
  EXPECT_EQ(FormatDateTime(afternoon, "H:m:s.fff"), "13:5:7.123");
  // Without the fraction FFF has just zeros to show, so it drops them and the point before them.
  EXPECT_EQ(FormatDateTime(afternoon - 1'234'567, "ss.FFF"), "07");
  EXPECT_EQ(FormatDateTime(afternoon, "dddd d MMM yy"), "Saturday 1 Jan 00");
  // The backslash makes the first d literal; the percent sign makes a lone d a custom pattern
  // instead of the standard one.
  EXPECT_EQ(FormatDateTime(afternoon, "\\d %d"), "d 1");
}

TEST(DateTimeFormat, StandardPatternsAndLimits) {
  EXPECT_EQ(FormatDateTime(afternoon), "01/01/2000 13:05:07");
  EXPECT_EQ(FormatDateTime(afternoon, "s"), "2000-01-01T13:05:07");
  EXPECT_EQ(FormatDateTime(Clock::FromDate(1999, 1, 1), "D"), "Friday, 01 January 1999");
  EXPECT_EQ(FormatDateTime(Clock::FromDate(2024, 2, 29, 0, 0, 0), "yyyy-MM-dd ddd"), "2024-02-29 Thu");
  // Ticks below zero are clamped to the first day.
  EXPECT_EQ(FormatDateTime(-5, "yyyy-MM-dd"), "0001-01-01");
  EXPECT_EQ(FormatDateTime(Clock::FromDate(9999, 12, 31, 23, 59, 59) + 9'999'999, "yyyy-MM-dd HH:mm:ss.fffffff"),
            "9999-12-31 23:59:59.9999999");
}

}  // namespace
}  // namespace engine::text
