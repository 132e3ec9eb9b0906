/*
 * Checks where a car takes its inputs from: the shared record, direct writes to its own fields, or
 * neither when control is off or the engine is stopped. The record is read again as the car steps,
 * so a direct write has to be repeated before each step to keep its effect. SetUp leaves a car at
 * rest near z = 0, and several tests judge by distance alone: more than 3 m means the car drove,
 * close to 0 means it was held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using vehicle::CarController;

class CarControls : public VehicleTest {
 protected:
  void SetUp() override {
    Ground();
    car = Car();
    // Lets the car settle on its wheels first, so that later movement comes from the inputs.
    SimulateSeconds(0.5f);
  }
  float Forward() const { return car->transform()->position().z; }
  CarController* car = nullptr;
};

TEST_F(CarControls, TheRecordIsReadAtEveryStep) {
  controls->throttleInput = 1.0f;
  controls->steerInput = -0.5f;
  // One step is enough for the exact values to arrive, so they are passed on without smoothing.
  Simulate(1);
  EXPECT_EQ(car->throttleInput(), 1.0f);
  EXPECT_EQ(car->steerInput(), -0.5f);
  SimulateSeconds(2.0f);
  EXPECT_GT(Forward(), 3.0f);
  EXPECT_LT(car->transform()->position().x, 0.0f);  // negative steering turns left
  // A record replaced by another is what the car drives from next.
  auto other = std::make_shared<vehicle::CarInputs>();
  car->set_inputs(other);
  Simulate(1);
  // The old record still asks for full throttle, so a zero here can only come from the new one.
  EXPECT_EQ(car->throttleInput(), 0.0f);
}

TEST_F(CarControls, WithoutControlTheCarIgnoresItsRecord) {
  car->canControl = false;
  controls->throttleInput = 1.0f;
  SimulateSeconds(2.0f);
  EXPECT_EQ(car->throttleInput(), 0.0f);
  EXPECT_NEAR(Forward(), 0.0f, 0.05f);
  // The record still holds full throttle from before, so giving control back is enough to make the
  // car drive.
  vehicle::VehiclePackage::SetControl(car, true);
  SimulateSeconds(2.0f);
  EXPECT_GT(Forward(), 3.0f);
}

TEST_F(CarControls, FieldsWrittenEveryFrameOverrideTheRecord) {
  // The start-line hold: handbrake on every frame while the driver revs.
  controls->throttleInput = 1.0f;
  for (int i = 0; i < 100; ++i) {
    // Written before each step, since a single write would be replaced by the record's value,
    // which is 0.
    car->set_handbrakeInput(1.0f);
    Simulate(1);
  }
  EXPECT_NEAR(Forward(), 0.0f, 0.2f);
  EXPECT_GT(car->engineRPM(), 1000.0f);
  // Once the game stops writing, the record's handbrake (off) counts again.
  SimulateSeconds(2.0f);
  EXPECT_EQ(car->handbrakeInput(), 0.0f);
  EXPECT_GT(Forward(), 3.0f);
}

TEST_F(CarControls, DirectWritesActEvenWithoutControl) {
  controls->throttleInput = 1.0f;
  SimulateSeconds(3.0f);
  // After the finish: control off, and the game brakes the car every frame.
  car->canControl = false;
  // The record keeps its full throttle throughout. With control off it is not read, so only these
  // writes reach the car and it can stop.
  for (int i = 0; i < 300; ++i) {
    car->set_brakeInput(1.0f);
    car->set_throttleInput(0.0f);
    Simulate(1);
  }
  EXPECT_NEAR(car->speed(), 0.0f, 0.5f);
}

TEST_F(CarControls, AnExternalControllerDrivesFromTheFields) {
  car->externalController = true;
  controls->throttleInput = 1.0f;  // ignored
  SimulateSeconds(1.0f);
  EXPECT_NEAR(Forward(), 0.0f, 0.05f);
  // The same full throttle that was ignored in the record moves the car once it is written to the
  // field.
  for (int i = 0; i < 100; ++i) {
    car->set_throttleInput(1.0f);
    Simulate(1);
  }
  EXPECT_GT(Forward(), 3.0f);
}

TEST_F(CarControls, AStoppedEngineGivesNoDriveUntilStartedAgain) {
  car->StopEngine();
  controls->throttleInput = 1.0f;
  SimulateSeconds(2.0f);
  EXPECT_TRUE(car->neutral());
  EXPECT_NEAR(Forward(), 0.0f, 0.05f);
  // The engine is stopped at this point, so this call starts it; the throttle is still held and
  // drives the car off.
  car->StartOrStopEngine();
  EXPECT_TRUE(car->engineRunning());
  SimulateSeconds(2.0f);
  EXPECT_GT(Forward(), 3.0f);
}

TEST_F(CarControls, TheBodyFollowsTheSameControlsTheSameWay) {
  // One scripted drive, replayed in a fresh world: every pose matches to the bit.
  auto drive = [this]() {
    std::vector<float> poses;
    // Relaunch replaces the world that SetUp filled, so each run builds its own ground and car and
    // does not touch the fixture's car pointer.
    Ground();
    CarController* c = Car({0.0f, 0.05f, 0.0f});
    for (int i = 0; i < 400; ++i) {
      // Full throttle for steps 0 to 249, then braking at 0.6. The hard right turn covers steps
      // 101 to 199, with the handbrake on from 151 to 169, so that sliding is replayed too.
      controls->throttleInput = i < 250 ? 1.0f : 0.0f;
      controls->brakeInput = i >= 250 ? 0.6f : 0.0f;
      controls->steerInput = i > 100 && i < 200 ? 0.7f : -0.2f;
      controls->handbrakeInput = i > 150 && i < 170 ? 1.0f : 0.0f;
      Simulate(1);
      const Vector3 p = c->transform()->position();
      poses.insert(poses.end(), {p.x, p.y, p.z, c->speed()});
    }
    return poses;
  };
  Relaunch();
  const std::vector<float> first = drive();
  *controls = vehicle::CarInputs{};
  Relaunch();
  const std::vector<float> second = drive();
  ASSERT_EQ(first.size(), second.size());
  // Compares 400 × 4 = 1600 floats for equality without a tolerance, so one differing rounding in
  // a step is enough to fail.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace tarmac::test
