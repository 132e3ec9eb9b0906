/*
 * Checks the float helpers of Mathf, mostly through a table of named rows, each run as a test of
 * its own by the parameterised suite. SmoothDamp and Approximately have separate tests: the first
 * keeps a velocity between calls, the second returns a bool.
 */
#include "engine/math/Mathf.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

struct MathfCase {
  const char* name;
  // Wrapped in a function so that the call runs inside its test, not while the table is being
  // initialised.
  std::function<float()> run;
  float expected;
};

class MathfTable : public ::testing::TestWithParam<MathfCase> {};

TEST_P(MathfTable, Gives) { EXPECT_FLOAT_EQ(GetParam().run(), GetParam().expected); }

// Many rows sit at clamps, wraps and ties. DeltaAngle(0, 181) is 181 - 360 = -179, while exactly
// 180 keeps its sign. LerpAngle(350, 10, 0.5) goes half of the 20 degrees the short way and gives
// 350 + 10 = 360, not wrapped to 0. The integer conversions clamp to the int limits and read NaN
// as 0.
const MathfCase mathfCases[] = {
    {"LerpInside", [] { return Mathf::Lerp(10, 20, 0.25f); }, 12.5f},
    {"LerpClampsAbove", [] { return Mathf::Lerp(10, 20, 1.5f); }, 20.0f},
    {"LerpClampsBelow", [] { return Mathf::Lerp(10, 20, -1.0f); }, 10.0f},
    {"LerpUnclampedExtrapolates", [] { return Mathf::LerpUnclamped(10, 20, 1.5f); }, 25.0f},
    {"InverseLerpClamps", [] { return Mathf::InverseLerp(10, 20, 30); }, 1.0f},
    {"InverseLerpEqualLimits", [] { return Mathf::InverseLerp(5, 5, 7); }, 0.0f},
    {"MoveTowardsStepsByMaxDelta", [] { return Mathf::MoveTowards(0, 10, 3); }, 3.0f},
    {"MoveTowardsStopsAtTarget", [] { return Mathf::MoveTowards(9, 10, 3); }, 10.0f},
    {"MoveTowardsDownwards", [] { return Mathf::MoveTowards(0, -10, 4); }, -4.0f},
    {"RepeatPositive", [] { return Mathf::Repeat(370, 360); }, 10.0f},
    {"RepeatNegative", [] { return Mathf::Repeat(-10, 360); }, 350.0f},
    {"RepeatNegativeFraction", [] { return Mathf::Repeat(-0.25f, 1); }, 0.75f},
    {"RepeatExactMultiple", [] { return Mathf::Repeat(-720, 360); }, 0.0f},
    {"PingPongComesBack", [] { return Mathf::PingPong(3.5f, 2); }, 0.5f},
    {"DeltaAngleAcrossZero", [] { return Mathf::DeltaAngle(350, 10); }, 20.0f},
    {"DeltaAngleBackwards", [] { return Mathf::DeltaAngle(10, 350); }, -20.0f},
    {"DeltaAngleHalfTurnIsPositive", [] { return Mathf::DeltaAngle(0, 180); }, 180.0f},
    {"DeltaAnglePastHalfTurnWraps", [] { return Mathf::DeltaAngle(0, 181); }, -179.0f},
    {"DeltaAngleManyTurns", [] { return Mathf::DeltaAngle(0, 1080 + 90); }, 90.0f},
    {"LerpAngleShortWay", [] { return Mathf::LerpAngle(350, 10, 0.5f); }, 360.0f},
    {"MoveTowardsAngleShortWay", [] { return Mathf::MoveTowardsAngle(350, 10, 5); }, 355.0f},
    {"SmoothStepMiddle", [] { return Mathf::SmoothStep(0, 10, 0.5f); }, 5.0f},
    {"RoundHalfToEven", [] { return Mathf::Round(2.5f); }, 2.0f},
    {"RoundToIntHalfToEven", [] { return static_cast<float>(Mathf::RoundToInt(-3.5f)); }, -4.0f},
    {"RoundToIntSaturates", [] { return static_cast<float>(Mathf::RoundToInt(1e20f)); },
     static_cast<float>(std::numeric_limits<int>::max())},
    {"FloorToIntNegative", [] { return static_cast<float>(Mathf::FloorToInt(-0.5f)); }, -1.0f},
    {"CeilToIntNegativeInfinity", [] { return static_cast<float>(Mathf::CeilToInt(-Mathf::Infinity)); },
     static_cast<float>(std::numeric_limits<int>::min())},
    {"FloorToIntNaNIsZero", [] { return static_cast<float>(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN())); },
     0.0f},
};

// The row name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MathfTable, ::testing::ValuesIn(mathfCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
      const float next = Mathf::SmoothDamp(value, target, velocity, 0.3f, 1.0f / 60.0f);
      ASSERT_LE(Mathf::Abs(target - next), Mathf::Abs(target - value)) << "frame " << frame;
      // Multiplying by the target's sign lets one check serve both directions: for -10, a value of
      // -11 gives 1 * -1 = -1 and fails.
      ASSERT_GE((target - next) * Mathf::Sign(target), 0.0f) << "overshoot at frame " << frame;
      value = next;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

TEST(Mathf, SmoothDampMaxSpeedLimitsTheStep) {
  float velocity = 0.0f;
  // 5 units per second over 0.1 s allows a step of 0.5 at most, however far away the target is.
  const float next = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 0.1f, 5.0f);
  EXPECT_LE(next, 0.5f + 1e-4f);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeKeepsAFiniteVelocity) {
  // A paused game passes deltaTime 0; an object resting on its target must stay usable.
  float velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
  // Dividing by a zero time step could leave NaN here, which is unequal to everything and would
  // spoil the next call, as that takes the same velocity.
  EXPECT_EQ(velocity, 0.0f);
  EXPECT_GT(Mathf::SmoothDamp(5.0f, 6.0f, velocity, 0.3f, 1.0f / 60.0f), 5.0f);
}

TEST(Mathf, Approximately) {
  // 1 + 1e-7 rounds to the next float above 1.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
