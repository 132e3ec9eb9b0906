/*
 * Drives a simulated car over flat ground and measures how it moves: top speed, braking, reverse,
 * cornering, a wall hit and standing still. A test builds the ground first, then the car, then
 * writes inputs into the shared controls record and steps the physics, during which the car reads
 * that record. Speeds are read back in km/h and positions in metres. The limits leave some
 * tolerance because they judge the outcome of many steps.
 */
#include "vehicle/CarController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using vehicle::CarController;

class CarDriving : public VehicleTest {
 protected:
  // Drives for `seconds` and returns the highest speed seen, km/h.
  float DriveFor(CarController* car, float seconds) {
    // Starts from the present speed, so the result is right even if the car only slows down. The
    // loop below runs whole steps; a remaining fraction of a step is dropped.
    float fastest = car->speed();
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Simulate(1);
      fastest = std::fmax(fastest, car->speed());
    }
    return fastest;
  }

  // A test driver that holds `kmh` with the throttle while `steer` stays put.
  void HoldSpeed(CarController* car, float kmh, float steer, int steps, std::vector<Vector3>* track = nullptr) {
    controls->steerInput = steer;
    for (int i = 0; i < steps; ++i) {
      // Simple on-off control: half throttle below the target, none at or above it, and no
      // braking. The speed therefore hovers around the target, or stays under it if half throttle
      // is too weak in the turn.
      controls->throttleInput = car->speed() < kmh ? 0.5f : 0.0f;
      Simulate(1);
      if (track) track->push_back(car->transform()->position());
    }
  }
};

TEST_F(CarDriving, FullThrottleReachesTheTopSpeedAndNoMore) {
  Ground();
  CarController* car = Car();
  car->maxspeed = 172.0f;
  // Called after maxspeed changes so that the gears are laid out for the new top speed.
  car->RebuildGears();
  controls->throttleInput = 1.0f;
  const float fastest = DriveFor(car, 30.0f);
  EXPECT_LE(fastest, 172.5f);
  EXPECT_GE(car->speed(), 170.0f);
  // It went through the gears on the way and stays in a forward gear.
  EXPECT_GE(car->currentGear(), 3);
  EXPECT_EQ(car->direction(), 1);
}

TEST_F(CarDriving, NitroRaisesTheTopSpeedByItsBonusWhileItBurns) {
  Ground(20, 400.0f);
  CarController* car = Car();
  car->maxspeed = 150.0f;
  car->RebuildGears();
  car->nitro.topSpeedBonus = 25.0f;
  // A large store, so that the nitro cannot run dry during the 20 s burn and end the test early.
  car->nitro.set_energy(1000.0f);
  controls->throttleInput = 1.0f;
  DriveFor(car, 25.0f);
  EXPECT_NEAR(car->speed(), 150.0f, 2.0f);

  controls->boostInput = 1.0f;
  const float fastest = DriveFor(car, 20.0f);
  EXPECT_TRUE(car->nitro.active());
  // 150 + 25 = 175 km/h, with half a km/h of overshoot allowed.
  EXPECT_LE(fastest, 175.5f);
  EXPECT_GE(car->speed(), 173.0f);
  // The bound is 1000 - 180 = 820, so burning must cost more than 9 units a second on average over
  // the 20 s.
  EXPECT_LT(car->nitro.energy(), 1000.0f - 9.0f * 20.0f);

  // Letting go ends held nitro; the car falls back to its own top speed.
  controls->boostInput = 0.0f;
  DriveFor(car, 20.0f);
  EXPECT_FALSE(car->nitro.active());
  EXPECT_NEAR(car->speed(), 150.0f, 2.0f);
}

TEST_F(CarDriving, SpeedLimitCapsBelowTheTopSpeed) {
  Ground();
  CarController* car = Car();
  car->speedLimit = 60.0f;
  controls->throttleInput = 1.0f;
  const float fastest = DriveFor(car, 15.0f);
  EXPECT_LE(fastest, 60.5f);
  EXPECT_GE(car->speed(), 58.0f);
}

TEST_F(CarDriving, BrakingStopsTheCarAndHoldsIt) {
  Ground();
  CarController* car = Car();
  controls->throttleInput = 1.0f;
  while (car->speed() < 100.0f) Simulate(1);
  // Taken where braking begins, so the stopping distance leaves out the run-up to 100 km/h.
  const float startZ = car->transform()->position().z;
  controls->throttleInput = 0.0f;
  controls->brakeInput = 1.0f;
  int steps = 0;
  // The step limit ends the loop if the car never comes to rest.
  while (car->speed() > 0.5f && steps < 500) {
    Simulate(1);
    ++steps;
  }
  EXPECT_LT(steps * kStep, 6.0f);
  const float stoppedZ = car->transform()->position().z;
  EXPECT_LT(stoppedZ - startZ, 100.0f);
  // The brake stays held, which at a standstill also selects reverse. The car must neither creep
  // forward nor back away while that happens.
  SimulateSeconds(3.0f);
  EXPECT_NEAR(car->transform()->position().z, stoppedZ, 0.2f);
  EXPECT_NEAR(car->speed(), 0.0f, 0.5f);
}

TEST_F(CarDriving, HoldingTheBrakeAtAStandstillSelectsReverse) {
  Ground();
  CarController* car = Car();
  SimulateSeconds(1.0f);
  controls->brakeInput = 1.0f;
  SimulateSeconds(0.5f);
  EXPECT_EQ(car->direction(), -1);
  // In reverse the throttle drives the car backwards, up to the reverse top speed.
  controls->brakeInput = 0.0f;
  controls->throttleInput = 1.0f;
  SimulateSeconds(10.0f);
  EXPECT_LT(car->transform()->position().z, -10.0f);
  // Speed is signed: driving backwards is negative, hence the minus before maxReverseSpeed.
  EXPECT_NEAR(car->speed(), -car->maxReverseSpeed, 2.0f);
  // Braking to a stop and holding it again goes forward.
  controls->throttleInput = 0.0f;
  controls->brakeInput = 1.0f;
  // Long enough both to stop from reverse speed and to keep holding the brake at rest, which is
  // what flips the direction.
  SimulateSeconds(4.0f);
  EXPECT_EQ(car->direction(), 1);
}

TEST_F(CarDriving, SteadySteeringDrivesACircleOfStableRadius) {
  Ground();
  CarController* car = Car();
  // The first 500 steps are not recorded: they cover the start from rest and the settling into the
  // turn.
  HoldSpeed(car, 25.0f, 0.3f, 500);
  std::vector<Vector3> early, late;
  HoldSpeed(car, 25.0f, 0.3f, 500, &early);
  HoldSpeed(car, 25.0f, 0.3f, 500, &late);
  const Circle a = FitCircle(early), b = FitCircle(late);
  EXPECT_GT(a.radius, 5.0f);
  EXPECT_LT(a.radius, 40.0f);
  // A small spread means the points really lie on a circle. Comparing the early and late radius
  // then rules out a slow spiral; at a radius of 20 m they may differ by 0.6 m.
  EXPECT_LT(a.spread, 0.05f * a.radius);
  EXPECT_LT(b.spread, 0.05f * b.radius);
  EXPECT_NEAR(b.radius, a.radius, 0.03f * a.radius);
  // Positive steering turns right: the centre lies to the right of where the car set off.
  EXPECT_GT(a.cx, 0.0f);
  EXPECT_GT(car->speed(), 15.0f);
}

TEST_F(CarDriving, CrashIntoAWallRaisesOneCollisionWithTheImpact) {
  Ground();
  Wall({0.0f, 1.5f, 40.0f}, {20.0f, 3.0f, 1.0f});
  CarController* car = Car();
  std::vector<float> impulses;
  std::vector<std::string> tags;
  float impactSpeed = 0.0f;
  car->onCollision.Add(this, [&](CarController* self, const engine::Collision& c) {
    EXPECT_EQ(self, car);
    impulses.push_back(c.impulse.magnitude());
    tags.push_back(c.gameObject ? c.gameObject->tag() : "");
    // Lifting off and braking at the first contact keeps the car from driving into the wall again,
    // which would raise further collisions.
    controls->throttleInput = 0.0f;
    controls->brakeInput = 1.0f;
  });
  controls->throttleInput = 1.0f;
  for (int i = 0; i < 600 && impulses.empty(); ++i) {
    // Stored before the step, because the step with the impact has already changed the speed when
    // it returns.
    impactSpeed = car->speed();
    Simulate(1);
  }
  SimulateSeconds(3.0f);
  ASSERT_EQ(impulses.size(), 1u);
  EXPECT_EQ(tags[0], "Wall");
  // Mass times speed, with km/h divided by 3.6 for m/s. At 72 km/h that is 1350 × 20 = 27000, so
  // the impulse must lie between 8100 and 54000.
  const float momentum = 1350.0f * impactSpeed / 3.6f;
  EXPECT_GT(impactSpeed, 40.0f);
  EXPECT_GT(impulses[0], 0.3f * momentum);
  EXPECT_LT(impulses[0], 2.0f * momentum);
}

TEST_F(CarDriving, StandsLevelOnACityWideBoxGround) {
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The box is 1 m thick and centred half a metre down, so its top face is at height 0, where the
  // car should come to rest.
  ground->transform()->set_position({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->set_size({4000.0f, 1.0f, 4000.0f});
  CarController* car = Car({300.0f, 0.05f, 700.0f});
  SimulateSeconds(2.0f);
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.02f);
  EXPECT_GT(car->transform()->up().y, 0.9999f);
}

}  // namespace
}  // namespace tarmac::test
