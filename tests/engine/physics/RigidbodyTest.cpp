/*
 * Puts single bodies or small groups through scripted steps and compares the motion with values
 * from mechanics. The tests build objects, set or push the bodies, simulate, and read back poses,
 * velocities or recorded contacts; forces act during the next step, so their results are read
 * after it. Tests of exact velocities switch gravity off. Many expected numbers have the 0.02 s
 * step built in, so changing kStep means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallingBodyComesToRestOnABox) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, 10.0f);
  ContactProbe* probe = Probe(crate);
  auto* body = crate->GetComponent<Rigidbody>();

  Simulate(150);  // 3 s
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_LT(body->velocity().magnitude(), 0.05f);
  EXPECT_GT(Vector3::Dot(crate->transform()->up(), Vector3::up()), 0.9999f);

  ASSERT_FALSE(probe->collisions.empty());
  ASSERT_EQ(events.front(), "Crate collision-enter Ground");
  const engine::Collision& hit = probe->collisions.front();
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject->name(), "Ground");
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.15f);  // met at 9 m/s: up to one step deep
  // The collision list also keeps stay callbacks, so its last entry describes the crate at rest
  // and its first the impact.
  EXPECT_NEAR(probe->collisions.back().GetContact(0).point.y, 0.0f, 0.01f);
  EXPECT_EQ(probe->collisions.back().GetContact(0).thisCollider, crate->GetComponent<engine::Collider>());
  // Falling 4.5 m gives about 9.4 m/s; the ground is static, so its velocity relative to the crate points up.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 4.5f), 0.3f);
  EXPECT_GT(hit.impulse.y, 0.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Crate collision-enter Ground"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Crate collision-exit Ground"), 0);

  Simulate(200);
  EXPECT_TRUE(body->IsSleeping());
  // 1000 N·s on 10 kg is 100 m/s, about 2 m in one step; the impulse must also wake the body.
  body->AddForce({0, 1000, 0}, ForceMode::Impulse);
  Simulate(1);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_GT(crate->transform()->position().y, 0.6f);
}

// Two boxes meet head-on without gravity or bounce: the impulse on each is the reduced mass times the
// closing speed, and both then move with the common velocity.
TEST_F(RigidbodyTest, HeadOnHitImpulseIsReducedMassTimesClosingSpeed) {
  GameObject* a = Box("A", {-3, 0, 0}, {1, 1, 1}, 1000.0f);
  GameObject* b = Box("B", {3, 0, 0}, {1, 1, 1}, 1500.0f);
  for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->set_useGravity(false);
  a->GetComponent<Rigidbody>()->set_velocity({10, 0, 0});
  b->GetComponent<Rigidbody>()->set_velocity({-10, 0, 0});
  ContactProbe* probeA = Probe(a);
  ContactProbe* probeB = Probe(b);

  Simulate(40);
  ASSERT_FALSE(probeA->collisions.empty());
  // The impulses of all callbacks are added, since the exchange may be spread over several steps.
  Vector3 onA, onB;
  for (const auto& c : probeA->collisions) onA += c.impulse;
  for (const auto& c : probeB->collisions) onB += c.impulse;
  // A goes from 10 to -2 m/s, 1000 * -12 = -12000, and B from -10 to -2, 1500 * 8 = 12000. The
  // common velocity is (10000 - 15000) / 2500 = -2.
  const float expected = 1000.0f * 1500.0f / 2500.0f * 20.0f;  // 12000 N·s
  EXPECT_NEAR(onA.x, -expected, expected * 0.03f);
  EXPECT_NEAR(onB.x, expected, expected * 0.03f);
  EXPECT_NEAR(onA.y, 0.0f, 1.0f);

  const engine::Collision& enter = probeA->collisions.front();
  EXPECT_EQ(enter.rigidbody, b->GetComponent<Rigidbody>());
  EXPECT_EQ(enter.transform, b->transform());
  // Relative velocity is the other body's minus one's own, -10 - 10; the contact normal points
  // from the other body towards the one being told.
  EXPECT_NEAR(enter.relativeVelocity.x, -20.0f, 1e-3f);
  EXPECT_NEAR(enter.GetContact(0).normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(probeB->collisions.front().GetContact(0).normal.x, 1.0f, 1e-3f);
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, -2.0f, 0.05f);
  EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().x, -2.0f, 0.05f);
}

struct ExplosionCase {
  const char* name;
  float gap;              // distance from the explosion to the sphere's surface, m
  float upwardsModifier;  // m
  ForceMode mode;
  Vector3 expectedVelocity;
};

class ExplosionForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

// A 2 kg sphere of radius 0.5 on the +x axis; explosion of 1000 at the origin with a radius of 10.
TEST_P(ExplosionForceTest, FallsOffLinearlyToTheClosestPoint) {
  const ExplosionCase& c = GetParam();
  GameObject* ball = Sphere("Ball", {c.gap + 0.5f, 0, 0}, 0.5f, 2.0f);
  auto* body = ball->GetComponent<Rigidbody>();
  body->set_useGravity(false);
  body->set_angularDrag(0.0f);
  body->AddExplosionForce(1000.0f, Vector3::zero(), 10.0f, c.upwardsModifier, c.mode);
  Simulate(1);
  EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-3f);
  EXPECT_NEAR(body->velocity().y, c.expectedVelocity.y, 1e-3f);
  EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
}

// At gap 0 the closest point is the explosion itself and gives no direction, yet the push still
// goes along +x. Beyond the radius the falloff stops at 0 and does not turn into a pull. Force
// gives 500 * 0.02 / 2 = 5, while VelocityChange leaves out both mass and step. For Upwards the
// falloff still uses the 3 m gap, not the sqrt(10) m from the lowered point.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, ExplosionForceTest,
    ::testing::Values(ExplosionCase{"Touching", 0.0f, 0.0f, ForceMode::Impulse, {500, 0, 0}},
                      ExplosionCase{"Quarter", 2.5f, 0.0f, ForceMode::Impulse, {375, 0, 0}},
                      ExplosionCase{"Half", 5.0f, 0.0f, ForceMode::Impulse, {250, 0, 0}},
                      ExplosionCase{"Edge", 9.0f, 0.0f, ForceMode::Impulse, {50, 0, 0}},
                      ExplosionCase{"Outside", 10.5f, 0.0f, ForceMode::Impulse, {0, 0, 0}},
                      // Force mode: one step of 0.02 s.
                      ExplosionCase{"ForceMode", 5.0f, 0.0f, ForceMode::Force, {5, 0, 0}},
                      ExplosionCase{"VelocityChange", 5.0f, 0.0f, ForceMode::VelocityChange, {500, 0, 0}},
                      // Lowered by 1 m: direction (3, 1, 0) / sqrt(10), magnitude 700.
                      ExplosionCase{"Upwards", 3.0f, 1.0f, ForceMode::Impulse,
                                    {350.0f * 3.0f / std::sqrt(10.0f), 350.0f / std::sqrt(10.0f), 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
  GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1}, 4.0f);
  auto* body = go->GetComponent<Rigidbody>();
  body->set_useGravity(false);
  body->AddForce({40, 0, 0});                                   // 40 N for 0.02 s on 4 kg: 0.2 m/s
  body->AddForce({0, 2, 0}, ForceMode::Acceleration);           // 0.04 m/s
  body->AddRelativeForce({0, 0, 8}, ForceMode::Impulse);        // 2 m/s
  Simulate(1);
  EXPECT_NEAR(body->velocity().x, 0.2f, 1e-5f);
  EXPECT_NEAR(body->velocity().y, 0.04f, 1e-5f);
  EXPECT_NEAR(body->velocity().z, 2.0f, 1e-5f);
  // The step moves the body with the velocity it has just gained: 2 * 0.02 = 0.04.
  EXPECT_NEAR(go->transform()->position().z, 0.04f, 1e-5f);
}

TEST_F(RigidbodyTest, DragKeepsOneMinusDragTimesStepPerStep) {
  GameObject* go = Sphere("Body", {0, 0, 0}, 0.5f, 1.0f);
  auto* body = go->GetComponent<Rigidbody>();
  body->set_useGravity(false);
  body->set_drag(5.0f);
  body->set_velocity({10, 0, 0});
  Simulate(2);
  // 10 becomes 9 and then 8.1, as each step keeps 1 - 5 * 0.02 = 0.9; exponential decay would give
  // about 8.19 and fail.
  EXPECT_NEAR(body->velocity().x, 10.0f * 0.9f * 0.9f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtPositionTurnsTheBodyUnlessRotationIsFrozen) {
  GameObject* go = Box("Body", {0, 0, 0}, {2, 2, 2}, 1.0f);
  auto* body = go->GetComponent<Rigidbody>();
  body->set_useGravity(false);
  body->set_angularDrag(0.0f);
  body->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
  Simulate(1);
  EXPECT_NEAR(body->velocity().z, 10.0f, 1e-4f);
  // Torque (1, 0, 0) x (0, 0, 10) = (0, -10, 0); box inertia m (2² + 2²) / 12 = 2/3.
  EXPECT_NEAR(body->angularVelocity().y, -15.0f, 1e-2f);

  // The body is spinning at -15 rad/s here, and without angular drag it would go on, so an exact 0
  // shows that freezing also removes existing spin.
  body->set_freezeRotation(true);
  body->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
  Simulate(1);
  EXPECT_EQ(body->angularVelocity().magnitude(), 0.0f);
  EXPECT_TRUE(engine::HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotationY));
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* go = Sphere("Body", {0, 0, 0}, 0.5f, 1.0f);
  auto* body = go->GetComponent<Rigidbody>();
  body->set_useGravity(false);
  body->set_velocity({1, 0, 0});
  Simulate(1);
  // The jump replaces the pose the first step produced, and the next step adds 1 * 0.02 to it. If
  // velocity were taken from the displacement, it would be near 5000 m/s.
  go->transform()->set_position({100, 5, 0});
  Simulate(1);
  EXPECT_NEAR(go->transform()->position().x, 100.02f, 1e-4f);
  EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body->position().x, 100.02f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionSweepsAndPushesDynamicBodies) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 4}, 1.0f);
  auto* kinematic = pusher->GetComponent<Rigidbody>();
  kinematic->set_isKinematic(true);
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  Simulate(10);
  // The target is worked out from i, so rounding does not build up: 0.05 m a step, or 2.5 m/s,
  // from -3 to 2. Each target is given before the step that carries it out.
  for (int i = 1; i <= 100; ++i) {
    kinematic->MovePosition({-3.0f + 0.05f * static_cast<float>(i), 1, 0});
    Simulate(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(pusher->transform()->position().y, 1.0f, 1e-5f);
  EXPECT_GT(crate->transform()->position().x, 2.4f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenFormTheBodyShape) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* car = GameObject::Create("Car");
  car->transform()->set_position({0, 3, 0});
  // The body exists before its colliders, so the child parts must join it as they are added.
  auto* body = car->AddComponent<Rigidbody>();
  body->set_mass(100.0f);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* part = GameObject::Create(x < 0 ? "Left" : "Right", car->transform());
    part->transform()->set_localPosition({x, 0.5f, 0});
    part->AddComponent<engine::BoxCollider>()->set_size({1, 1, 1});
  }
  auto* left = car->transform()->Find("Left")->gameObject()->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(left->attachedRigidbody(), body);
  EXPECT_NEAR(body->centerOfMass().y, 0.5f, 1e-5f);
  EXPECT_NEAR(body->centerOfMass().x, 0.0f, 1e-5f);
  // Two 50 kg unit cubes 1 m either side: 2 * (50/6 + 50 * 1²) about the vertical axis.
  EXPECT_NEAR(body->inertiaTensor().y, 2.0f * (50.0f / 6.0f + 50.0f), 1e-2f);

  Simulate(150);
  // The cubes' undersides are level with the car's origin, so the car rests with its origin at 0.
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.02f);
  EXPECT_NEAR(left->bounds().center.y, 0.5f, 0.02f);

  // This centre lies 0.05 m below the ground surface. Overriding it on a resting car must not move
  // the car.
  body->set_centerOfMass({0, -0.05f, 0});
  body->set_inertiaTensorRotation(engine::Quaternion::identity());
  EXPECT_NEAR(body->worldCenterOfMass().y, car->transform()->position().y - 0.05f, 1e-4f);
  Simulate(20);
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.02f);
}

TEST_F(RigidbodyTest, MovingAStaticColliderWakesWhatRestsOnIt) {
  GameObject* shelf = Box("Shelf", {0, -0.5f, 0}, {2, 1, 2});
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  Simulate(200);
  // An awake crate would fall anyway, so the test proves something only if the crate is asleep
  // first.
  ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
  // The shelf now spans z from 4 to 6, clear of the crate; 0.8 s of fall is about 3 m.
  shelf->transform()->set_position({0, -0.5f, 5});
  Simulate(40);
  EXPECT_LT(crate->transform()->position().y, -1.0f);
}

TEST_F(RigidbodyTest, NonConvexMeshOnABodyCollidesAsItsHull) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // A unit tetrahedron, not marked convex.
  auto mesh = engine::CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->set_position({0, 2, 0});
  rock->AddComponent<engine::MeshCollider>()->set_sharedMesh(mesh);
  // The body comes after the collider and is dynamic by default, which is what makes the mesh fall
  // back to its hull and log the message.
  rock->AddComponent<Rigidbody>();
  Simulate(100);
  EXPECT_TRUE(log->Contains("MeshCollider on 'Rock' is not convex but its body is not kinematic; it collides as its convex hull"));
  // Tipped over or not, its lowest point rests on the ground.
  const Vector3 below = rock->transform()->position() + Vector3::down() * 5.0f;
  EXPECT_NEAR(rock->GetComponent<engine::Collider>()->ClosestPoint(below).y, 0.0f, 0.02f);
}

TEST_F(RigidbodyTest, BodiesRemovedAndAddedAtRunTimeTakeTheColliders) {
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, 1.0f);
  Simulate(10);
  const float y = crate->transform()->position().y;
  EXPECT_LT(y, 5.0f);
  // The collider outlives the body and becomes static: the crate hangs at exactly y, and as the
  // test placed nothing else, it must be what the ray hits.
  runtime->DestroyImmediate(crate->GetComponent<Rigidbody>());
  EXPECT_EQ(crate->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
  Simulate(10);
  EXPECT_EQ(crate->transform()->position().y, y);
  EXPECT_TRUE(engine::Physics::Raycast({0, 10, 0}, Vector3::down()));

  // A body added at run time takes the object's colliders again.
  auto* body = crate->AddComponent<Rigidbody>();
  EXPECT_EQ(crate->GetComponent<engine::BoxCollider>()->attachedRigidbody(), body);
  Simulate(10);
  // Ten steps from rest fall about 0.2 m, so 0.1 leaves a margin.
  EXPECT_LT(crate->transform()->position().y, y - 0.1f);
}

}  // namespace
}  // namespace tarmac::test
