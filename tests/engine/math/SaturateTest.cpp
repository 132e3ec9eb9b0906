// The shared whole-number conversions at and past their limits.
#include "engine/math/Saturate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kWideMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kWideMin = std::numeric_limits<std::int64_t>::min();

TEST(Saturate, WideValuesStopAtThe32BitLimits) {
  // Widened to 64 bits before adding 1, since the sum would overflow in 32 bits.
  EXPECT_EQ(SaturateInt32(std::int64_t{kMax} + 1), kMax);
  EXPECT_EQ(SaturateInt32(std::int64_t{kMin} - 1), kMin);
  EXPECT_EQ(SaturateInt32(kWideMin), kMin);
  EXPECT_EQ(SaturateInt32(-7), -7);
}

TEST(Saturate, RealsCutTowardZeroAndNaNReadsZero) {
  // Cutting gives -2 where flooring would give -3.
  EXPECT_EQ(SaturateRealToInt32(-2.9), -2);
  // Half a unit above the limit, and exactly representable as a double.
  EXPECT_EQ(SaturateRealToInt32(2147483647.5), kMax);
  EXPECT_EQ(SaturateRealToInt32(-1e300), kMin);
  EXPECT_EQ(SaturateRealToInt32(std::nan("")), 0);
  EXPECT_EQ(SaturateRealToInt32(HUGE_VAL), kMax);
}

TEST(Saturate, AdditionStopsAtThe64BitLimits) {
  EXPECT_EQ(SaturatingAdd(kWideMax, 1), kWideMax);
  EXPECT_EQ(SaturatingAdd(kWideMin, -1), kWideMin);
  // Opposite signs cannot overflow: the two limits sum to exactly -1 and nothing is clamped.
  EXPECT_EQ(SaturatingAdd(kWideMax, kWideMin), -1);
}

// Both limits themselves still convert; one step past either gives an empty optional, where
// SaturateInt32 would return the nearest limit and hide the difference.
TEST(Saturate, CheckedConversionRefusesWhatDoesNotFit) {
  EXPECT_EQ(CheckedInt32(kMax), std::optional<std::int32_t>(kMax));
  EXPECT_EQ(CheckedInt32(kMin), std::optional<std::int32_t>(kMin));
  EXPECT_EQ(CheckedInt32(std::int64_t{kMax} + 1), std::nullopt);
  EXPECT_EQ(CheckedInt32(std::int64_t{kMin} - 1), std::nullopt);
}

}  // namespace
}  // namespace engine
