/*
 * Checks what a car reports about itself and how it is put back in place: ground contact,
 * collision count, drifting, centre of mass, resets and the choice of the active player car. SetUp
 * lays only the ground; each test places its own cars, often in the air or upside down, and steps
 * the simulation until they settle. Uprightness is read from the y part of the car's up vector,
 * near 1 on its wheels and near -1 on its roof.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using vehicle::CarController;

class CarState : public VehicleTest {
 protected:
  void SetUp() override { Ground(); }
  // Heading in degrees from the forward vector, with x before z so that 0 is along +z and 90 along
  // +x. A forward of (1, 0, 0) gives atan2(1, 0), which is 90.
  static float Yaw(const CarController* car) {
    const Vector3 f = car->transform()->forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
  }
};

TEST_F(CarState, GroundContactOfTheWheels) {
  CarController* car = Car({0.0f, 3.0f, 0.0f});
  // Five steps are too few to fall 3 m, so the car is still in the air.
  Simulate(5);
  EXPECT_FALSE(car->isGrounded());
  EXPECT_EQ(car->wheelsOnGround(), 0);
  SimulateSeconds(2.0f);
  EXPECT_TRUE(car->isGrounded());
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_EQ(car->collisionCount(), 0);  // it stands on its wheels, not on its body
}

// The ground is a mesh without thickness; the car meets it at about 28 m/s.
TEST_F(CarState, DroppedFromFortyMetresItLandsOnTheRoad) {
  CarController* car = Car({0.0f, 40.0f, 0.0f});
  // If the car passed through the thin ground between two steps, it would go on falling and its
  // height would end far below zero.
  SimulateSeconds(6.0f);
  // On its wheels above the road (the hard landing leaves the springs a little more compressed).
  EXPECT_NEAR(car->transform()->position().y, -0.05f, 0.1f);
  EXPECT_GT(car->transform()->up().y, 0.99f);
  EXPECT_EQ(car->wheelsOnGround(), 4);
}

TEST_F(CarState, EveryColliderCarriesTheCarsTagAndLayer) {
  vehicle::CarLayout layout;
  layout.tag = "Player";
  layout.layer = 8;
  CarController* car = Car({0.0f, 0.05f, 0.0f}, layout);
  // Passing true includes inactive children, so a switched-off collider with a wrong tag or layer
  // is found as well.
  const auto colliders = car->GetComponentsInChildren<engine::Collider>(true);
  const auto wheels = car->GetComponentsInChildren<vehicle::WheelCollider>(true);
  ASSERT_FALSE(colliders.empty());
  ASSERT_EQ(wheels.size(), 4u);
  for (const engine::Component* c : colliders) {
    EXPECT_EQ(c->gameObject()->tag(), "Player") << c->name();
    EXPECT_EQ(c->gameObject()->layer(), 8) << c->name();
  }
  for (const engine::Component* c : wheels) {
    EXPECT_EQ(c->gameObject()->tag(), "Player") << c->name();
    EXPECT_EQ(c->gameObject()->layer(), 8) << c->name();
  }
}

TEST_F(CarState, TheCentreOfMassFollowsItsMarker) {
  CarController* car = Car();
  Simulate(1);
  EXPECT_NEAR(car->rigid()->centerOfMass().y, vehicle::CarLayout{}.centerOfMassHeight, 1e-5f);
  // Moving the marker changes nothing on the body by itself; the next step copies its local
  // position over.
  car->centerOfMassTransform->set_localPosition({0.0f, 0.4f, -0.6f});
  Simulate(1);
  EXPECT_NEAR(car->rigid()->centerOfMass().z, -0.6f, 1e-5f);
  EXPECT_NEAR(car->rigid()->centerOfMass().y, 0.4f, 1e-5f);
}

TEST_F(CarState, CollisionsAreCountedWhileTheyLast) {
  // The wall is 1 m deep around z = 3.2, so its near face is at 2.7, close enough to reach at low
  // throttle.
  Wall({0.0f, 1.5f, 3.2f}, {6.0f, 3.0f, 1.0f});
  CarController* car = Car();
  controls->throttleInput = 0.3f;
  SimulateSeconds(2.0f);
  // The car keeps pushing against the wall, yet the lasting contact counts once and not once per
  // step.
  EXPECT_EQ(car->collisionCount(), 1);
  controls->throttleInput = 0.0f;
  controls->brakeInput = 1.0f;
  // Holding the brake at a standstill selects reverse, so the throttle below backs the car away
  // and the count returns to 0.
  SimulateSeconds(1.5f);
  controls->brakeInput = 0.0f;
  controls->throttleInput = 1.0f;  // reverse away
  SimulateSeconds(2.0f);
  EXPECT_EQ(car->collisionCount(), 0);
}

TEST_F(CarState, AHandbrakeTurnAtSpeedDrifts) {
  CarController* car = Car();
  controls->throttleInput = 1.0f;
  while (car->speed() < 80.0f) Simulate(1);
  EXPECT_FALSE(car->isDrifting());
  controls->throttleInput = 0.5f;
  controls->steerInput = 1.0f;
  controls->handbrakeInput = 1.0f;
  bool drifted = false;
  // Stops at the first drifting step, because the drift may be over again by the end of the turn.
  for (int i = 0; i < 100 && !drifted; ++i) {
    Simulate(1);
    drifted = car->isDrifting();
  }
  EXPECT_TRUE(drifted);
}

TEST_F(CarState, AForcedResetRightsTheCarWhereItStands) {
  CarController* car = Car({5.0f, 1.0f, 5.0f});
  // Keeps the automatic righting away, so the car is still on its roof when the reset is called by
  // hand.
  car->overrideAutoReset = true;
  car->transform()->set_rotation(Quaternion::Euler(0.0f, 30.0f, 180.0f));
  SimulateSeconds(2.0f);
  ASSERT_LT(car->transform()->up().y, -0.5f);
  const Vector3 lying = car->transform()->position();
  ASSERT_TRUE(car->ResetUpright());
  // The reset lifts the car 3 m straight up and turns it upright while keeping its heading of 30
  // degrees. It then has to fall back onto its wheels, which the last steps wait for.
  EXPECT_NEAR(car->transform()->position().y, lying.y + 3.0f, 1e-4f);
  EXPECT_NEAR(car->transform()->position().x, lying.x, 1e-4f);
  EXPECT_GT(car->transform()->up().y, 0.999f);
  EXPECT_NEAR(Yaw(car), 30.0f, 1.0f);
  SimulateSeconds(3.0f);
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_NEAR(Yaw(car), 30.0f, 1.0f);
}

TEST_F(CarState, AForcedResetWaitsForASlowDynamicCar) {
  CarController* car = Car();
  controls->throttleInput = 1.0f;
  SimulateSeconds(2.0f);
  // Refused because the car is still moving fast after two seconds of full throttle.
  EXPECT_FALSE(car->ResetUpright());
  controls->throttleInput = 0.0f;
  controls->brakeInput = 1.0f;
  SimulateSeconds(3.0f);
  car->rigid()->set_isKinematic(true);
  // Now slow enough, but refused because the body is kinematic; making it dynamic again is all
  // that the accepted call below needs.
  EXPECT_FALSE(car->ResetUpright());
  car->rigid()->set_isKinematic(false);
  EXPECT_TRUE(car->ResetUpright());
}

TEST_F(CarState, AnOverturnedCarIsRightedUnlessTheGameSaysNot) {
  CarController* kept = Car({-5.0f, 1.0f, 0.0f});
  CarController* righted = Car({5.0f, 1.0f, 0.0f});
  kept->overrideAutoReset = true;
  for (CarController* c : {kept, righted}) c->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
  // At this moment the righting is announced but not yet carried out, so the pending flag can be
  // seen. The five seconds that follow let it finish and clear the flag.
  SimulateSeconds(1.5f);
  EXPECT_TRUE(righted->resetPending());
  EXPECT_FALSE(kept->resetPending());
  SimulateSeconds(5.0f);
  EXPECT_FALSE(righted->resetPending());
  EXPECT_GT(righted->transform()->up().y, 0.9f);
  EXPECT_LT(kept->transform()->up().y, -0.5f);
}

TEST_F(CarState, TheActivePlayerCarCanBeMovedToAPose) {
  CarController* other = Car({-10.0f, 0.05f, 0.0f});
  CarController* player = Car({10.0f, 0.05f, 0.0f});
  // Two cars exist, but neither is registered or marked as the player's, so there is no active
  // one.
  EXPECT_EQ(vehicle::VehiclePackage::activePlayerVehicle(), nullptr);
  player->isPlayer = true;
  EXPECT_EQ(vehicle::VehiclePackage::activePlayerVehicle(), player);
  controls->throttleInput = 1.0f;
  SimulateSeconds(1.0f);
  vehicle::VehiclePackage::Transport({50.0f, 1.0f, 50.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // Compared exactly, as no step has run since the move. The velocity gained in the second of
  // driving must be gone, or the car would slide away from its new place.
  EXPECT_EQ(player->transform()->position(), Vector3(50.0f, 1.0f, 50.0f));
  EXPECT_EQ(player->rigid()->velocity(), Vector3::zero());
  EXPECT_EQ(player->speed(), 0.0f);
  EXPECT_NEAR(Yaw(player), 90.0f, 0.01f);
  // A registered car comes first.
  vehicle::VehiclePackage::RegisterPlayerVehicle(other, false);
  // The first car is still marked as the player's, so this shows that registration outranks the
  // mark. The false passed along also takes control away from the registered car.
  EXPECT_EQ(vehicle::VehiclePackage::activePlayerVehicle(), other);
  EXPECT_FALSE(other->canControl);
}

}  // namespace
}  // namespace tarmac::test
