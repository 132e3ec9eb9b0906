#include "engine/text/TextCase.hpp"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(TextCase, ChangesAsciiLettersOnly) {
  EXPECT_EQ(ToLowerInvariant("Jump Distance-Race_01"), "jump distance-race_01");
  EXPECT_EQ(ToUpperInvariant("1st lap"), "1ST LAP");
  EXPECT_EQ(ToLowerInvariant(""), "");
}

TEST(TextCase, OtherUtf8BytesPassThroughWhole) {
  // "É", dotless "ı" and "ß" are multi-byte; no byte of them may change.
  EXPECT_EQ(ToLowerInvariant("\xC3\x89" "A\xC4\xB1"), "\xC3\x89" "a\xC4\xB1");
  EXPECT_EQ(ToUpperInvariant("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
}

}  // namespace
}  // namespace engine::text
