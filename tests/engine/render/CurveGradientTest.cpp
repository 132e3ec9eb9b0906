/*
 * Checks the values of animation curves and colour gradients at given times, and how a curve's
 * keys are edited. Curve evaluation runs from a table of named cases through one parameterized
 * test; key editing and gradients have tests of their own. No engine fixture is needed, since
 * these are plain values.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "engine/render/AnimationCurve.hpp"
#include "engine/render/Gradient.hpp"

namespace tarmac::test {
namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Gradient;
using engine::Keyframe;

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float value;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, MatchesHermiteRules) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
}

// A straight line from (0, 0) to (1, 1), so past the end the value equals the wrapped time: at
// 1.25, Loop gives 0.25 and PingPong 2 - 1.25 = 0.75.
AnimationCurve Wrapped(engine::WrapMode post) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.postWrapMode = post;
  return c;
}

// The names also become test names, so they must be unique and contain letters and digits only.
// For the eased quarter, 3 x 0.25^2 - 2 x 0.25^3 = 0.15625.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    ::testing::Values(CurveCase{"Empty", AnimationCurve(), 0.5f, 0.0f}, CurveCase{"OneKey", AnimationCurve{Keyframe(1, 7)}, -3.0f, 7.0f},
                      CurveCase{"LinearMiddle", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
                      CurveCase{"EaseInOutQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
                      // m0 = outTangent 2 x span 2 = 4: 0.125 x 4 + 0.5 x 1.
                      CurveCase{"TangentsScaleWithTheSpan", AnimationCurve{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)}, 1.0f, 1.0f},
                      CurveCase{"InfiniteTangentHoldsTheValue",
                                AnimationCurve{Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)}, 0.99f, 1.0f},
                      CurveCase{"ClampBefore", AnimationCurve::Linear(0, 3, 1, 4), -1.0f, 3.0f},
                      CurveCase{"ClampAfter", AnimationCurve::Linear(0, 3, 1, 4), 9.0f, 4.0f},
                      CurveCase{"LoopAfter", Wrapped(engine::WrapMode::Loop), 1.25f, 0.25f},
                      CurveCase{"PingPongAfter", Wrapped(engine::WrapMode::PingPong), 1.25f, 0.75f},
                      CurveCase{"UnsortedKeysAreSorted", AnimationCurve{Keyframe(1, 10, 10, 10), Keyframe(0, 0, 10, 10)}, 0.5f, 5.0f}),
    [](const auto& row) { return row.param.name; });

TEST(AnimationCurve, AddKeyTakesTheNeighboursSlopeAndRefusesADuplicateTime) {
  AnimationCurve c{Keyframe(0, 0), Keyframe(2, 2)};
  EXPECT_EQ(c.AddKey(1, 5), 1);
  // The slope between the neighbours is (2 - 0) / (2 - 0) = 1; the new key's own value of 5 does
  // not change it.
  EXPECT_FLOAT_EQ(c[1].inTangent, 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 5.0f);
  EXPECT_EQ(c.AddKey(1, 9), -1);
  EXPECT_EQ(c.length(), 3);
  // Keys stay sorted by time, so moving the first key to time 3 makes it the last. The returned
  // index is its new one, and the key at time 1 is now in front.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 1)), 2);
  EXPECT_FLOAT_EQ(c.keys().front().time, 1.0f);
  EXPECT_THROW(c.RemoveKey(5), std::out_of_range);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
  Gradient g({{Color::white(), 0.0f}, {Color::black(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  const Color c = g.Evaluate(0.25f);
  // Colour fades over the whole range, 1 - 0.25 = 0.75, but alpha fades over half of it, 1 -
  // 0.25/0.5 = 0.5. Past its last key at 0.5, alpha stays 0.
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_FLOAT_EQ(g.Evaluate(0.8f).a, 0.0f);
  EXPECT_EQ(g.Evaluate(-2.0f), Color::white());
  EXPECT_EQ(g.Evaluate(3.0f), Color(0, 0, 0, 0));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
  Gradient g({{Color::red(), 0.3f}, {Color::green(), 0.6f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}});
  g.mode = engine::GradientMode::Fixed;
  EXPECT_EQ(g.Evaluate(0.1f), Color::red());
  // A key's own time still belongs to that key; the next colour begins just after it.
  EXPECT_EQ(g.Evaluate(0.3f), Color::red());
  EXPECT_EQ(g.Evaluate(0.31f), Color::green());
  EXPECT_EQ(g.Evaluate(0.9f), Color::blue());
}

TEST(Gradient, WithoutKeysItIsWhite) { EXPECT_EQ(Gradient().Evaluate(0.4f), Color::white()); }

}  // namespace
}  // namespace tarmac::test
