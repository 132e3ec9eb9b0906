/*
 * Checks rotations by turning known vectors and by measuring the angle between two rotations.
 * Euler angles in degrees are converted to a quaternion and read back for a table of chosen cases,
 * and 500 seeded random rotations make the trip the other way. The rest covers LookRotation,
 * Inverse, Angle and RotateTowards, including a zero and a vertical look direction.
 */
#include "engine/math/Quaternion.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.hpp"
#include "tests/support/EngineFixture.hpp"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, PositiveYawTurnsForwardTowardsRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // Of the unit length, sin 30 = 0.5 goes to x and cos 30 = 0.866 stays on z.
  ExpectNear(Quaternion::Euler(0, 30, 0) * Vector3::forward(), {0.5f, 0.0f, 0.8660254f});
  // Positive pitch turns forward down; positive roll turns right up.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(30, 40, 50);
  // The rightmost factor acts on a vector first, so this product rolls by 50, pitches by 30 and
  // then yaws by 40.
  const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                              Quaternion::AngleAxis(50, Vector3::forward());
  EXPECT_TRUE(q == composed);
}

struct EulerCase {
  const char* name;
  Vector3 angles;    // given to Euler
  Vector3 expected;  // read back by eulerAngles, each in [0, 360)
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBack) {
  const Vector3 back = Quaternion::Euler(GetParam().angles).eulerAngles();
  // A plain comparison of degrees: 359.9 against an expected 0 would fail although the two angles
  // almost meet.
  ExpectNear(back, GetParam().expected, 2e-2f);
  // Whatever the angles read, they give the same rotation (q and -q alike).
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(GetParam().angles)), 0.05f);
}

// A pitch of 100 passes the vertical and reads back as 180 - 100 = 80 with yaw and roll turned by
// 180. At a pitch of 90, yaw and roll turn about the same axis, so only their combination can be
// recovered.
const EulerCase eulerCases[] = {
    {"Identity", {0, 0, 0}, {0, 0, 0}},
    {"YawOnly", {0, 90, 0}, {0, 90, 0}},
    {"AllThree", {30, 40, 50}, {30, 40, 50}},
    {"NegativeWrapsIntoRange", {-30, -40, -50}, {330, 320, 310}},
    {"LargeYawWraps", {0, 370, 0}, {0, 10, 0}},
    {"PitchNearTheTop", {89.5f, 30, 20}, {89.5f, 30, 20}},
    {"PitchNearTheBottom", {-89, 120, 10}, {271, 120, 10}},
    {"PitchPastTheTopFlips", {100, 0, 0}, {80, 180, 180}},
    {"StraightUpFoldsRollIntoYaw", {90, 30, 0}, {90, 30, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip, ::testing::ValuesIn(eulerCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Draws from the runtime's random stream.
class QuaternionDraws : public tarmac::test::EngineTest {};

TEST_F(QuaternionDraws, EulerAnglesOfAnyRotationGiveItBack) {
  // The fixed seed gives the same 500 rotations in each run, so a failing index can be repeated.
  Random::InitState(7);
  for (int i = 0; i < 500; ++i) {
    const Quaternion q =
        Quaternion{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                   Random::Range(-1.0f, 1.0f)}
            .normalized();
    const Vector3 e = q.eulerAngles();
    for (const float angle : {e.x, e.y, e.z}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << i;
  }
}

TEST(Quaternion, LookRotationFacesTheDirection) {
  for (const Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 2, 3}, Vector3{-4, -1, 0.5f}}) {
    const Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir.normalized());
    // The rotated up stays in the plane of the world up and the direction, on the upper side.
    const Vector3 up = q * Vector3::up();
    // The cross product is the level axis sideways to dir; no part of up along it means no roll.
    // It needs a dir that is not vertical, or the product is zero.
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), dir).normalized()), 0.0f, 1e-4f);
    EXPECT_GT(up.y, 0.0f);
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
  // Looking straight up with the default up vector still faces up.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, InverseAngleAndRotateTowards) {
  const Quaternion q = Quaternion::Euler(10, 70, -20);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30.0f, 1e-2f);
  // Already at the target, so the allowed 5 degrees must not carry it past.
  EXPECT_TRUE(Quaternion::RotateTowards(q, q, 5) == q);
}

}  // namespace
}  // namespace engine
