/*
 * Pins how Format fills numbered items in a text: the index picks an argument, an optional width
 * pads it, and an optional format after the colon goes to that argument. The last test covers the
 * failure path, where text that cannot be read comes back as it was and one error is logged.
 */
#include "engine/text/CompositeFormat.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"

namespace engine::text {
namespace {

TEST(CompositeFormat, TimerComponents) {
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D3}", 1, 5, 250), "01:05:250");
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D3}", 12, 0, 7), "12:00:007");
}

TEST(CompositeFormat, TypedArgumentsTakeTheirOwnFormat) {
  EXPECT_EQ(Format("{0}/{1}M", 31.5f, 35), "31.5/35M");
  EXPECT_EQ(Format("{0:F1}/{1}KMH", 87.25f, 120), "87.3/120KMH");
  // 0.25 lies exactly halfway between 0.2 and 0.3 and goes away from zero, for float and double
  // alike.
  EXPECT_EQ(Format("{0:#0.0} {1:#0.0}", 0.25f, 0.25), "0.3 0.3");
  EXPECT_EQ(Format("{0}{1}  +{2}", "12", std::string("KM/H"), 3), "12KM/H  +3");
  EXPECT_EQ(Format("{0} {1} {2}{3}{4}", "TIME", 'x', 2.5, true, 7u), "TIME x 2.5True7");
  EXPECT_EQ(Format("{0:F2} {1:D2}", false, "text"), "False text");  // formats ignored
}

TEST(CompositeFormat, IndexesRepeatAndReorder) { EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b"); }

TEST(CompositeFormat, AlignmentAndEscapedBraces) {
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(Format("[{0,4}][{1,-4}][{2, 3:00}]", 7, "ab", 5), "[   7][ab  ][ 05]");
  EXPECT_EQ(Format("{0,3}", "é"), "  é");  // width counts characters, not bytes
  EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(CompositeFormat, MalformedTextIsLoggedAndReturnedUnchanged) {
  // "{1}" is malformed here because the call passes argument 0 alone.
  for (const char* bad : {"{1}", "{0", "{x}", "a}b", "{0:D2", "{0,}", "{0:{}}"}) {
    LogCapture log;
    EXPECT_EQ(Format(bad, 1), bad);
    EXPECT_EQ(log.messages(LogType::Error).size(), 1u) << bad;
  }
}

}  // namespace
}  // namespace engine::text
