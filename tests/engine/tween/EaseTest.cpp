/*
 * Evaluates easing curves at chosen times and compares them with values worked out from the usual
 * formulas. The table samples single points, including curves that leave the range 0 to 1 on
 * purpose and times outside it, which are clamped. A second test walks the whole range of the enum
 * and checks the end points, so that a tween starts and stops exactly where it should.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ease;

struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheCurve) {
  const EaseCase& c = GetParam();
  // The expected values are written to about five digits, so the tolerance has to cover their own
  // rounding.
  EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f);
}

// InOutCubic is 4t^3 in its first half, so 0.25 gives 0.0625, and its second half mirrors that:
// 0.75 gives 1 - 0.0625 = 0.9375. In and Out curves mirror each other the same way, as the bounce
// rows show: 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTable,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.3f, 0.3f},
                      EaseCase{"OutQuadIsTheDefault", engine::kDefaultEase, 0.5f, 0.75f},
                      EaseCase{"InQuad", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"InOutQuadFirstHalf", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InCubic", Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{"InOutCubicFirstQuarter", Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{"InOutCubicThirdQuarter", Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{"InSine", Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{"OutSine", Ease::OutSine, 0.5f, 0.70711f},
                      EaseCase{"InExpo", Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{"InCirc", Ease::InCirc, 0.5f, 0.13397f},
                      EaseCase{"InOutCircMiddle", Ease::InOutCirc, 0.5f, 0.5f},
                      EaseCase{"InBackDipsBelowZero", Ease::InBack, 0.25f, -0.06413f},
                      EaseCase{"OutBackOvershoots", Ease::OutBack, 0.75f, 1.06413f},
                      EaseCase{"OutBounce", Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{"InBounce", Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{"OutElasticOvershoots", Ease::OutElastic, 0.1f, 1.25f},
                      EaseCase{"ClampsBelowZero", Ease::OutCubic, -1.0f, 0.0f},
                      EaseCase{"ClampsAboveOne", Ease::InCubic, 2.0f, 1.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on Linear being the first and InOutBounce the last of an unbroken run of enum values; a
  // curve placed outside that run would not be tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    // The plain InExpo formula 2^(10(t - 1)) gives about 0.001 at zero, well over this tolerance,
    // so the end points need handling of their own.
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
  }
}

}  // namespace
