// The result screen's sums in single precision, and their saturation on outside values.
#include "ui/results/ResultReward.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tarmac::test {
namespace {

TEST(ResultReward, RewardAndBonusScaleWithThePlaysInSinglePrecision) {
  struct Case {
    std::int32_t reward, bonus;
    std::int64_t plays;
    float levelScale;
    ResultReward expected;
  };
  // First row: the scale is 1 + 10 × 0.05 = 1.5, so 50 becomes 75. A bonus of 0 is replaced by a
  // tenth of that, cut to 7; the total of 82 times 3 gives 246. A given bonus is scaled instead:
  // 20 × 2.5 = 50.
  const Case cases[] = {
      {50, 0, 10, 0.05f, {75, 7, 82, 246}},
      {100, 0, 1, 0.05f, {104, 10, 114, 342}},  // 1.05f × 100 is just below 105
      {100, 20, 30, 0.05f, {250, 50, 300, 900}},
      {100, 20, 500, 0.05f, {250, 50, 300, 900}},  // the scale stops at 2.5
      {100, 7, 0, 0.05f, {100, 7, 107, 321}},
      {9, 0, 0, 0.05f, {9, 0, 9, 27}},
  };
  for (const Case& c : cases) {
    const ResultReward r = ResultReward::Of(c.reward, c.bonus, c.plays, c.levelScale, 3);
    EXPECT_EQ(r.level, c.expected.level) << c.reward << " " << c.plays;
    EXPECT_EQ(r.bonus, c.expected.bonus) << c.reward << " " << c.plays;
    EXPECT_EQ(r.total, c.expected.total) << c.reward << " " << c.plays;
    EXPECT_EQ(r.scaled, c.expected.scaled) << c.reward << " " << c.plays;
  }
}

TEST(ResultReward, OutsideValuesSaturateInsteadOfOverflowing) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // 40 plays reach the 2.5 cap, so the scaling, the sum and the tripling would each exceed 32
  // bits; each must stop at the maximum.
  const ResultReward huge = ResultReward::Of(kMax, kMax, 40, 0.05f, 3);
  EXPECT_EQ(huge.level, kMax);
  EXPECT_EQ(huge.total, kMax);
  EXPECT_EQ(huge.scaled, kMax);
  // A scale that is not a number counts as 1, and a negative one is raised to 1, so plays never
  // shrink a reward.
  const ResultReward notANumber = ResultReward::Of(100, 0, 10, std::numeric_limits<float>::quiet_NaN(), 3);
  EXPECT_EQ(notANumber.level, 100);
  EXPECT_FLOAT_EQ(ResultReward::Scale(-1.0f, 10), 1.0f);
}

}  // namespace
}  // namespace tarmac::test
