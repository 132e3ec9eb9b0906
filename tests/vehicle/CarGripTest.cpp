// Tyre grip bounds what braking, drive and cornering can do, and the aids work within it.
#include <gtest/gtest.h>

#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/TyreFriction.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using vehicle::CarController;

constexpr float kG = 9.81f;
constexpr float kFrom = 100.0f / 3.6f;  // m/s

// The mean deceleration of a stop from 100 km/h over `metres`, in g.
float Deceleration(float metres) { return kFrom * kFrom / (2.0f * metres) / kG; }

class CarGrip : public VehicleTest {
 protected:
  void SetUp() override { Ground(); }
  CarController* CarWithGrip(float grip, bool aids = true) {
    vehicle::DrivingBehavior behavior = vehicle::VehiclePackage::currentBehavior();
    behavior.grip = grip;
    behavior.ABS = behavior.TCS = behavior.ESP = aids;
    CarController* car = Car();
    car->ApplyBehavior(behavior);
    car->downforce = 0.0f;
    Simulate(25);
    return car;
  }
};

class BrakingWithGrip : public CarGrip, public ::testing::WithParamInterface<float> {};

// With ABS the stop takes nearly all the grip there is, and no more: about grip × 1 g.
TEST_P(BrakingWithGrip, DeceleratesAtTheGripTheTyresHave) {
  const float grip = GetParam();
  CarController* car = CarWithGrip(grip);
  const float metres = BrakingDistance(car, 100.0f);
  EXPECT_GT(Deceleration(metres), 0.85f * grip) << metres << " m";
  EXPECT_LT(Deceleration(metres), 1.02f * grip) << metres << " m";
}

INSTANTIATE_TEST_SUITE_P(Grips, BrakingWithGrip, ::testing::Values(1.0f, 0.5f, 0.25f),
                         [](const ::testing::TestParamInfo<float>& row) { return "Grip" + std::to_string(static_cast<int>(row.param * 100)); });

TEST_F(CarGrip, WithoutABSTheWheelsLockAndTheStopIsLonger) {
  CarController* withAbs = CarWithGrip(1.0f);
  const float abs = BrakingDistance(withAbs, 100.0f);
  withAbs->gameObject()->SetActive(false);
  CarController* locked = CarWithGrip(1.0f, false);
  SecondsTo(locked, 100.0f);
  controls->brakeInput = 1.0f;
  Simulate(5);
  vehicle::WheelHit hit;
  ASSERT_TRUE(locked->wheels[0].wheelCollider->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -0.3f);  // a locked wheel slides
  Release();
  Simulate(200);
  const float sliding = BrakingDistance(locked, 100.0f);
  EXPECT_GT(sliding, abs * 1.1f);
  EXPECT_LT(Deceleration(sliding), vehicle::kSlidingGrip * 1.05f);
}

TEST_F(CarGrip, ABSActsWhileTheBrakeAsksForMoreThanTheTyresGive) {
  CarController* car = CarWithGrip(0.5f);
  SecondsTo(car, 60.0f);
  controls->brakeInput = 1.0f;
  Simulate(5);
  EXPECT_TRUE(car->aids.ABSActing);
  vehicle::WheelHit hit;
  ASSERT_TRUE(car->wheels[0].wheelCollider->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, -0.1f);  // the wheel keeps rolling
}

// On a slippery road full throttle spins the driven wheels; TCS holds the drive to what they carry.
TEST_F(CarGrip, OnLowGripTheDriveIsGripLimitedAndTCSActs) {
  CarController* car = CarWithGrip(0.25f);
  const float seconds = SecondsTo(car, 50.0f);
  // Two driven wheels carry about half the weight: at most a quarter of that in g.
  EXPECT_GT(seconds, (50.0f / 3.6f) / (0.25f * 0.6f * kG));
  controls->throttleInput = 1.0f;
  Simulate(1);
  EXPECT_TRUE(car->aids.TCSActing);
}

// A car cornering faster than a slippery road allows slides out of the turn.
TEST_F(CarGrip, TooFastForTheGripTheCarSlidesWide) {
  CarController* grippy = CarWithGrip(1.0f);
  SecondsTo(grippy, 60.0f);
  controls->steerInput = 0.5f;
  std::vector<engine::Vector3> dry;
  for (int i = 0; i < 150; ++i) {
    controls->throttleInput = grippy->speed() < 60.0f ? 0.6f : 0.0f;
    Simulate(1);
    if (i >= 50) dry.push_back(grippy->transform()->position());
  }
  grippy->gameObject()->SetActive(false);
  Release();

  CarController* slippery = CarWithGrip(0.25f);
  SecondsTo(slippery, 60.0f);
  controls->steerInput = 0.5f;
  std::vector<engine::Vector3> wet;
  for (int i = 0; i < 150; ++i) {
    controls->throttleInput = slippery->speed() < 60.0f ? 0.6f : 0.0f;
    Simulate(1);
    if (i >= 50) wet.push_back(slippery->transform()->position());
  }
  // The lateral pull v² / r stays within the grip (and the steering helper's small share of it).
  EXPECT_GT(FitCircle(wet).radius, 2.0f * FitCircle(dry).radius);
  const float v = 60.0f / 3.6f;
  EXPECT_LT(v * v / FitCircle(wet).radius, 0.25f * kG * 1.2f);
}

}  // namespace
}  // namespace tarmac::test
