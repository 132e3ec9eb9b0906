// The flight auto-balance: one stabilisation step as its formula says, and a car launched off a
// banked ramp through the real physics, driven by the player's throttle, landing with the attitude
// the balance gives it.
#include "cars/CarFlightAutoBalance.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Rigidbody.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class AutoBalanceTest : public DriverTest {
 protected:
  static constexpr float kStep = 0.02f;  // the physics step

  // The player's car with the auto-balance as its driver's flag says.
  CarFlightAutoBalance* BalancedCar(Vector3 at, bool on = true) {
    MakeCar(false, at);
    balance = car->gameObject()->AddComponent<CarFlightAutoBalance>();
    driver->carFlightAutoBalance = balance;
    driver->set_autoBalance(on);
    rigid = car->rigid();
    return balance;
  }

  // A frame too short for a physics step: the new components start.
  void StartComponents() { Step(1, 0.001f); }
  // Exactly one physics step.
  void OnePhysicsStep() { Step(1, kStep); }

  float Tilt() const { return Vector3::Angle(car->transform()->up(), Vector3::up()); }

  CarFlightAutoBalance* balance = nullptr;
  engine::Rigidbody* rigid = nullptr;
};

TEST_F(AutoBalanceTest, AnAirborneCarOnItsSideIsDampedAndTurnedBackTowardUpright) {
  BalancedCar({0.0f, 30.0f, 0.0f});
  balance->flightStabilizationDamping = 10.0f;  // a fifth of the roll and pitch spin per step
  balance->flightStabilizationForceScale = 8.0f;
  rigid->set_angularDrag(0.0f);
  rigid->set_inertiaTensor({500.0f, 500.0f, 500.0f});  // no gyroscopic coupling between the spins
  rigid->set_rotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
  StartComponents();
  ASSERT_TRUE(balance->isValid);
  rigid->set_angularVelocity({1.0f, 0.5f, 0.0f});
  OnePhysicsStep();

  const Vector3 up = car->transform()->up();
  EXPECT_NEAR(up.y, 0.0f, 1e-3f);
  // cross(up, world up) lies along the car's roll axis (world z), turning up toward world up.
  const float torque = up.x * rigid->mass() * 0.1f * 8.0f;
  const float spinZ = torque / 500.0f * kStep;
  const Vector3 spin = rigid->angularVelocity();
  EXPECT_NEAR(spin.x, 0.8f, 1e-3f);
  EXPECT_NEAR(spin.y, 0.5f, 1e-3f) << "the spin about world up is left alone";
  EXPECT_NEAR(spin.z, spinZ, 1e-3f);
  EXPECT_GT(Vector3::Dot(Vector3::Cross(up, Vector3::up()), spin), 0.0f) << "toward upright";
  EXPECT_FLOAT_EQ(balance->afterFlightSlipperyTiresTime, 1.0f - kStep);
}

TEST_F(AutoBalanceTest, ALevelFlightGetsNoTorqueAndTheGroundEndsTheSlipperyTime) {
  BalancedCar({0.0f, 30.0f, 0.0f});
  rigid->set_angularDrag(0.0f);
  StartComponents();
  for (int i = 0; i < 10; ++i) OnePhysicsStep();
  EXPECT_NEAR(rigid->angularVelocity().magnitude(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(balance->afterFlightSlipperyTiresTime, 1.0f - kStep);

  car->Teleport({0.0f, 0.05f, 0.0f}, Quaternion::identity());
  Seconds(1.5f);
  ASSERT_TRUE(car->isGrounded());
  EXPECT_EQ(balance->afterFlightSlipperyTiresTime, 0.0f);
}

TEST_F(AutoBalanceTest, EnablingResetsTheZoneScaleAndACarWithoutBodyNeverActs) {
  BalancedCar({0.0f, 30.0f, 0.0f});
  balance->flightStabilizationForceScale = 8.0f;
  driver->set_autoBalance(false);
  driver->set_autoBalance(true);
  EXPECT_EQ(balance->flightStabilizationForceScale, 1.0f);

  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* orphan = loose->AddComponent<CarFlightAutoBalance>();
  StartComponents();
  EXPECT_FALSE(orphan->isValid);
  OnePhysicsStep();
  EXPECT_EQ(orphan->afterFlightSlipperyTiresTime, 0.0f);
}

struct RampCase {
  const char* name;
  bool autoBalance;
  float zoneScale;  // what a flight-balance zone around the jump sets
  float minTilt, maxTilt;  // degrees off upright at landing
};

class RampJump : public AutoBalanceTest, public ::testing::WithParamInterface<RampCase> {};

// A 15° ramp banked 12° ends 2.6 m above the ground; the car runs up from standstill at full
// throttle and flies about 20 m. Unbalanced, it leaves rolled and tips further nose down on the
// way; the balance rights it in the air, and fully within a zone.
TEST_P(RampJump, TheCarLandsAsTheBalanceRightsIt) {
  const RampCase& c = GetParam();
  BalancedCar({0.0f, 0.05f, -60.0f}, c.autoBalance);
  balance->flightStabilizationDamping = 2.0f;
  engine::GameObject* ramp = engine::GameObject::Create("Ramp");
  ramp->transform()->SetPositionAndRotation({0.0f, 1.06f, 5.0f}, Quaternion::Euler(-15.0f, 0.0f, 12.0f));
  ramp->AddComponent<engine::BoxCollider>()->set_size({6.0f, 0.5f, 10.0f});
  Step();
  driver->Run();
  balance->flightStabilizationForceScale = c.zoneScale;
  vehicle::InputManager::inputs()->throttleInput = 1.0f;

  float airborne = 0.0f;
  float leftTilt = -1.0f;
  float peakTiltInAir = 0.0f;
  while (airborne < 0.5f || !car->isGrounded()) {
    ASSERT_LT(runtime->time().time, 15.0f) << "the car never made the jump";
    Step();
    if (car->wheelsOnGround() > 0) continue;
    if (leftTilt < 0.0f) leftTilt = Tilt();
    airborne += 1.0f / 60.0f;
    peakTiltInAir = std::max(peakTiltInAir, Tilt());
  }
  EXPECT_GT(car->transform()->position().z, 25.0f) << "a real jump";
  EXPECT_GT(leftTilt, 12.0f) << "the ramp launched it rolled and pitched";
  const float landing = Tilt();
  EXPECT_GE(landing, c.minTilt);
  EXPECT_LE(landing, c.maxTilt);
  if (c.autoBalance) {
    EXPECT_LE(peakTiltInAir, leftTilt + 0.5f) << "righting from the lip on";
  }
}

INSTANTIATE_TEST_SUITE_P(AutoBalance, RampJump,
                         ::testing::Values(RampCase{"Off", false, 1.0f, 16.0f, 90.0f},
                                           RampCase{"On", true, 1.0f, 5.0f, 13.0f},
                                           RampCase{"InAZone", true, 8.0f, 0.0f, 3.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test
