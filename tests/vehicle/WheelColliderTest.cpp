/*
 * Runs wheel colliders under a plain rigid body, setting torque, steering and brake directly on
 * them with no car controller. The fixture builds a 4000 kg truck with four child wheels and lets
 * it settle for two seconds, so tests start from rest. Commands are written to the wheels and stay
 * in force while physics steps run; the effect is then read from the body's motion, the ground
 * hits and the wheel poses.
 */
#include "vehicle/WheelCollider.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Rigidbody.hpp"
#include "tests/vehicle/VehicleScene.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using vehicle::WheelCollider;

// A traffic car: a heavy body on four wheel colliders driven directly, no car controller.
class TrafficWheels : public VehicleTest {
 protected:
  static constexpr float kMass = 4000.0f;

  void SetUp() override {
    Ground();
    truck = GameObject::Create("Truck");
    truck->transform()->set_position({0.0f, 0.05f, 0.0f});
    body = truck->AddComponent<engine::Rigidbody>();
    body->set_mass(kMass);
    body->set_centerOfMass({0.0f, 0.5f, 0.0f});
    GameObject* shell = GameObject::Create("Shell", truck->transform());
    auto* box = shell->AddComponent<engine::BoxCollider>();
    // The box reaches down to 1.3 - 0.75 = 0.55 m above the truck's origin, so at rest the wheels
    // carry the weight and the shell stays off the ground.
    box->set_size({2.0f, 1.5f, 5.0f});
    box->set_center({0.0f, 1.3f, 0.0f});
    // The order matters: front left, front right, rear left, rear right. Drive treats indices 0
    // and 1 as the front axle.
    const std::array<Vector3, 4> at = {{{-0.9f, 0.75f, 1.8f}, {0.9f, 0.75f, 1.8f}, {-0.9f, 0.75f, -1.8f}, {0.9f, 0.75f, -1.8f}}};
    for (size_t i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create("Wheel" + std::to_string(i), truck->transform());
      w->transform()->set_localPosition(at[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->radius = 0.45f;
      wheels[i]->suspensionDistance = 0.4f;
      wheels[i]->spring = 25000.0f * 4.0f;
      wheels[i]->damper = 1500.0f * 4.0f;
    }
    SimulateSeconds(2.0f);
  }
  // Writes all three values on all four wheels, so a call fully replaces the one before it. Torque
  // and steering go to the front wheels, braking to all four.
  void Drive(float torque, float steer, float brake) {
    for (size_t i = 0; i < 4; ++i) {
      wheels[i]->motorTorque = i < 2 ? torque : 0.0f;
      wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
      wheels[i]->brakeTorque = brake;
    }
  }
  // Converts m/s to km/h.
  float Speed() const { return body->velocity().magnitude() * 3.6f; }

  GameObject* truck = nullptr;
  engine::Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};
};

TEST_F(TrafficWheels, WheelsCarryTheBodyAndReportTheirLoad) {
  float total = 0.0f;
  for (WheelCollider* w : wheels) {
    vehicle::WheelHit hit;
    // The hit is filled in by this call, so the test stops here if the wheel has no contact.
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(w->attachedRigidbody(), body);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit.collider->name(), "Ground");
    total += hit.force;
    Vector3 centre;
    Quaternion turn;
    w->GetWorldPose(centre, turn);
    // A wheel resting on ground at height 0 has its centre one radius above it.
    EXPECT_NEAR(centre.y, w->radius, 0.01f);
  }
  // The four loads must add up to the weight, 4000 * 9.81 = 39240 N, within 5 percent or 1962 N.
  // Single wheels may differ, since just the sum is checked.
  EXPECT_NEAR(total, kMass * 9.81f, 0.05f * kMass * 9.81f);
  // At rest the body reads no motion.
  EXPECT_LT(body->velocity().magnitude(), 0.01f);
}

TEST_F(TrafficWheels, MotorTorqueDrivesSteeringTurnsAndBrakesStop) {
  Drive(3600.0f, 0.0f, 0.0f);
  SimulateSeconds(4.0f);
  EXPECT_GT(truck->transform()->position().z, 5.0f);
  // With no steering the truck must run straight; 5 cm is the allowed sideways drift.
  EXPECT_NEAR(truck->transform()->position().x, 0.0f, 0.05f);
  EXPECT_GT(wheels[0]->rpm(), 10.0f);

  Drive(3600.0f, 25.0f, 0.0f);
  SimulateSeconds(2.0f);
  EXPECT_GT(truck->transform()->position().x, 1.0f);  // positive steering turns right
  Vector3 centre;
  Quaternion turn;
  wheels[0]->GetWorldPose(centre, turn);
  // The wheel's right axis is its axle, which rolling does not turn, so the angle to the truck's
  // right axis shows the steering alone.
  EXPECT_NEAR(Vector3::SignedAngle(truck->transform()->right(), turn * Vector3::right(), Vector3::up()), 25.0f, 1.0f);

  // A brake torque bigger than the motor torque wins.
  Drive(3600.0f, 0.0f, 32000.0f);
  // The front wheels still get 3600 each while all four are braked with 32000, so the truck must
  // stop under power.
  SimulateSeconds(3.0f);
  EXPECT_LT(Speed(), 0.5f);
}

TEST_F(TrafficWheels, ADisabledWheelDropsOut) {
  wheels[3]->set_enabled(false);
  SimulateSeconds(1.0f);
  // A disabled wheel reports no ground, no body and no hit, while the truck goes on standing in
  // the scene.
  EXPECT_FALSE(wheels[3]->isGrounded());
  EXPECT_EQ(wheels[3]->attachedRigidbody(), nullptr);
  vehicle::WheelHit hit;
  EXPECT_FALSE(wheels[3]->GetGroundHit(hit));
  wheels[3]->set_enabled(true);
  // Contact is looked for again only after steps have run, as the wheel finds the ground during
  // the simulation.
  SimulateSeconds(1.0f);
  EXPECT_TRUE(wheels[3]->GetGroundHit(hit));
}

}  // namespace
}  // namespace tarmac::test
