/*
 * Covers the functions in engine::bullet that work below the Rigidbody component: hooks around
 * each physics step, rays that ignore one body, and access to the native body and its centre of
 * mass. Scenes are built with the PhysicsTest helpers and advanced by Simulate, whose argument is
 * a number of fixed steps of 0.02 s.
 */
#include "engine/physics/BulletAccess.hpp"

#include <gtest/gtest.h>

#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace bullet = engine::bullet;

class BulletAccessTest : public PhysicsTest {};

TEST_F(BulletAccessTest, StepHooksRunAroundEveryStepUntilRemoved) {
  std::vector<float> steps, heightsSeenAfter;
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, 1.0f);
  // The first function runs before a step and the second after it. Both capture locals by
  // reference, so the hook must be removed before those go out of scope.
  const int id = bullet::AddStepHook([&](float dt) { steps.push_back(dt); },
                                     [&](float) { heightsSeenAfter.push_back(crate->transform()->position().y); });
  Simulate(1);
  const float afterFirst = crate->transform()->position().y;
  Simulate(1);
  EXPECT_EQ(steps, (std::vector<float>{0.02f, 0.02f}));
  // The after hook runs before the step's poses reach the Transforms.
  EXPECT_EQ(heightsSeenAfter, (std::vector<float>{5.0f, afterFirst}));
  EXPECT_LT(crate->transform()->position().y, afterFirst);
  bullet::RemoveStepHook(id);
  Simulate(1);
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(BulletAccessTest, WheelRaysSkipTheirOwnBodyAndTriggers) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // The slab spans y 0.4..0.6, right in the path of the rays below, so a ray that counted triggers
  // would stop there and never report the ground.
  Box("Zone", {0, 0.5f, 0}, {4, 0.2f, 4})->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  GameObject* car = GameObject::Create("Car");
  car->transform()->set_position({0, 3, 0});
  auto* body = car->AddComponent<engine::Rigidbody>();
  GameObject* chassis = GameObject::Create("Chassis", car->transform());
  chassis->transform()->set_localPosition({0, -1, 0});
  chassis->AddComponent<engine::BoxCollider>();

  engine::RaycastHit hit;
  // For contrast, an ordinary ray from the same point is stopped by the car's own chassis.
  ASSERT_TRUE(engine::Physics::Raycast({0, 3, 0}, Vector3::down(), hit, 5.0f));
  EXPECT_EQ(hit.collider->name(), "Chassis");
  // The chassis is a child object without a Rigidbody of its own, so ignoring the body has to
  // cover colliders further down its hierarchy.
  ASSERT_TRUE(bullet::RaycastIgnoring(body, {0, 3, 0}, Vector3::down(), 5.0f, engine::Physics::AllLayers, hit));
  EXPECT_EQ(hit.collider->name(), "Ground");
  // From y = 3 to the top of the ground at 0.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);

  btRigidBody* native = &bullet::NativeBody(*body);
  Vector3 com;
  engine::Quaternion axes;
  bullet::CenterOfMassFrame(*body, com, axes);
  // The body's one collider hangs 1 m below the car's origin and takes the centre of mass with it.
  EXPECT_NEAR(com.y, -1.0f, 1e-5f);
  EXPECT_TRUE(bullet::IsSimulated(*body));
  GameObject::Create("Roof", car->transform())->AddComponent<engine::SphereCollider>();
  // Adding a collider must keep the same native object, or a pointer taken earlier would dangle.
  EXPECT_EQ(&bullet::NativeBody(*body), native);
  car->SetActive(false);
  Simulate(1);
  EXPECT_FALSE(bullet::IsSimulated(*body));
}

}  // namespace
}  // namespace tarmac::test
