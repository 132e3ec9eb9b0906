/*
 * Steps a drivetrain on its own, without a car or physics, by feeding it throttle, clutch, wheel
 * RPM and a time step. The helper fills in the engine figures and then builds the torque curve and
 * gear ratios from them. Wheel speeds are found by dividing a wanted engine RPM by a gear ratio,
 * so a test can place the engine just above or below a shift point. Gear changes take several
 * steps, so those tests step in loops.
 */
#include "vehicle/Drivetrain.hpp"

#include <gtest/gtest.h>

namespace tarmac::test {
namespace {

using vehicle::Drivetrain;

// The figures a 200 km/h, acceleration 10 car gets: red line 4700, idle 500, peak 2800.
Drivetrain Engine() {
  // The figures must be set before the two rebuild calls, which derive the curve and the ratios
  // from them. Changing a figure later needs another rebuild.
  Drivetrain d;
  d.minEngineRPM = 500.0f;
  d.maxEngineRPM = 4700.0f;
  d.maxEngineTorque = 318.0f;
  d.maxEngineTorqueAtRPM = 2800.0f;
  d.gearShiftUpRPM = 3800.0f;
  d.gearShiftDownRPM = 2100.0f;
  d.gearCount = 5;
  d.RebuildTorqueCurve();
  d.RebuildGears(172.0f, 0.34f);
  return d;
}

TEST(Drivetrain, TorquePeaksAtItsRPM) {
  const Drivetrain d = Engine();
  EXPECT_FLOAT_EQ(d.TorqueAt(2800.0f), 318.0f);
  EXPECT_LT(d.TorqueAt(2000.0f), 318.0f);
  EXPECT_LT(d.TorqueAt(3600.0f), 318.0f);
  // The curve's ends are fixed shares of the peak: 174.9 at idle and 206.7 at the red line. Past
  // the red line the last value is held.
  EXPECT_NEAR(d.TorqueAt(500.0f), 0.55f * 318.0f, 0.01f);
  EXPECT_NEAR(d.TorqueAt(4700.0f), 0.65f * 318.0f, 0.01f);
  EXPECT_FLOAT_EQ(d.TorqueAt(9000.0f), d.TorqueAt(4700.0f));
  // Moving the peak and rebuilding moves the curve.
  Drivetrain moved = Engine();
  moved.maxEngineTorqueAtRPM = 4000.0f;
  moved.RebuildTorqueCurve();
  EXPECT_FLOAT_EQ(moved.TorqueAt(4000.0f), 318.0f);
  EXPECT_LT(moved.TorqueAt(2800.0f), 318.0f);
}

TEST(Drivetrain, GearsSplitTheTopSpeed) {
  const Drivetrain d = Engine();
  for (int g = 1; g < 5; ++g) EXPECT_LT(d.GearRatio(g), d.GearRatio(g - 1));
  // The top gear reaches the red line a little above the top speed.
  const float wheelRPM = 172.0f * Drivetrain::kGearHeadroom / 3.6f / (2.0f * 3.14159265f * 0.34f) * 60.0f;
  EXPECT_NEAR(d.GearRatio(4) * wheelRPM, 4700.0f, 1.0f);
}

TEST(Drivetrain, ShiftsUpUnderThrottleWithAShortGasCut) {
  Drivetrain d = Engine();
  const float dt = 0.02f;
  // Wheels turning fast enough to pass the shift-up RPM in first gear.
  const float wheelRPM = 3900.0f / d.GearRatio(0);
  Drivetrain::Output out = d.Step(1.0f, 0.0f, wheelRPM, dt);
  EXPECT_EQ(d.currentGear(), 1);
  EXPECT_TRUE(d.changingGear());
  EXPECT_TRUE(d.cutGas());
  EXPECT_EQ(out.driveTorque, 0.0f);
  // Starts at 1 because the step that began the shift already gave no torque. Ten steps of 0.02 s
  // make the 0.2 s, and drive returns on the step after them.
  int cutSteps = 1;
  while (d.changingGear()) {
    out = d.Step(1.0f, 0.0f, wheelRPM, dt);
    EXPECT_EQ(out.driveTorque, 0.0f);
    ++cutSteps;
  }
  EXPECT_EQ(cutSteps, 10);  // 0.2 s
  out = d.Step(1.0f, 0.0f, wheelRPM, dt);
  EXPECT_GT(out.driveTorque, 0.0f);
  EXPECT_EQ(d.currentGear(), 1);
}

TEST(Drivetrain, ShiftsDownWhenSlowButNeverHuntsBetweenGears) {
  Drivetrain d = Engine();
  const float dt = 0.02f;
  const float fast = 3900.0f / d.GearRatio(0);
  // The shift takes 10 of these 20 steps, so the car is settled in second gear before the
  // shift-down checks.
  for (int i = 0; i < 20; ++i) d.Step(1.0f, 0.0f, fast, dt);
  ASSERT_EQ(d.currentGear(), 1);
  // Just above the point where second gear would ask for first: it stays.
  for (int i = 0; i < 50; ++i) d.Step(0.5f, 0.0f, 2200.0f / d.GearRatio(1), dt);
  EXPECT_EQ(d.currentGear(), 1);
  // 1000 RPM in second gear is well under the shift-down point of 2100, while the 2200 used above
  // was just over it.
  for (int i = 0; i < 50; ++i) d.Step(0.0f, 0.0f, 1000.0f / d.GearRatio(1), dt);
  EXPECT_EQ(d.currentGear(), 0);
}

TEST(Drivetrain, EngineOffOrClutchOutGivesNoDrive) {
  Drivetrain d = Engine();
  d.StopEngine();
  EXPECT_TRUE(d.neutral());
  EXPECT_EQ(d.Step(1.0f, 0.0f, 100.0f, 0.02f).driveTorque, 0.0f);
  d.StartEngine();
  EXPECT_FALSE(d.neutral());
  EXPECT_GT(d.Step(1.0f, 0.0f, 100.0f, 0.02f).driveTorque, 0.0f);
  // The second argument is the clutch: fully pressed, it cuts the drive even with the engine
  // running and full throttle.
  EXPECT_EQ(d.Step(1.0f, 1.0f, 100.0f, 0.02f).driveTorque, 0.0f);
  EXPECT_TRUE(d.neutral());
}

TEST(Drivetrain, ReverseHasOneGear) {
  Drivetrain d = Engine();
  d.set_direction(-1);
  EXPECT_EQ(d.direction(), -1);
  EXPECT_TRUE(d.changingGear());
  // 4000 RPM is above the shift-up point of 3800, so a forward car would change up here; in
  // reverse the gear index stays 0.
  for (int i = 0; i < 100; ++i) d.Step(1.0f, 0.0f, 4000.0f / d.GearRatio(0), 0.02f);
  EXPECT_EQ(d.currentGear(), 0);
}

}  // namespace
}  // namespace tarmac::test
