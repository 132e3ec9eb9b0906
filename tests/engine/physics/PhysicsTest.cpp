/*
 * Checks scene queries, layer filtering and layer names against small scenes whose answers can be
 * worked out by hand. Apart from the switch-on case, the query tests run no step, so a query has
 * to see colliders as soon as they are created. The layer collision test depends on simulated
 * motion instead and reads the crate's height to tell whether contact happened. The layer name
 * test uses the plain engine fixture because it must start before the custom layers are named.
 */
#include "engine/physics/Physics.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// Tests here look their layers up by name, and NameToLayer gives -1 for a name that was not set,
// so both names must exist before a test body runs.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "CityCar");
  }
};

TEST_F(PhysicsQueryTest, LayerMaskedRayIgnoresTheMaskedOutLayer) {
  GameObject* near = Box("Near", {0, 0, 5}, {1, 1, 1}, 1.0f);
  near->set_layer(LayerMask::NameToLayer("CityCar"));
  near->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
  Box("Far", {0, 0, 10}, {1, 1, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_EQ(hit.rigidbody, near->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hit.transform, near->transform());

  // The complement clears just the CityCar bit, so the ray passes Near and meets Far's front face
  // at 10 - 0.5 = 9.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, ~LayerMask::GetMask("CityCar")));
  EXPECT_EQ(hit.collider->name(), "Far");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, LayerMask::GetMask("Player")));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.4f));
  near->set_layer(2);  // "Ignore Raycast" is out of the default mask
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward()).size(), 1u);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100.0f, Physics::AllLayers).size(), 2u);
}

// A row pairs the global setting with a query's own choice. Ignore and Collide are each tested
// with the global flag set to the opposite, which shows that they override it.
struct TriggerRule {
  const char* name;
  bool global;
  QueryTriggerInteraction interaction;
  bool hitsTrigger;
};

class TriggerRuleTest : public PhysicsQueryTest, public ::testing::WithParamInterface<TriggerRule> {};

TEST_P(TriggerRuleTest, DecidesWhetherQueriesSeeTriggers) {
  const TriggerRule& r = GetParam();
  Physics::set_queriesHitTriggers(r.global);
  Box("Zone", {0, 0, 5}, {1, 1, 1})->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  Box("Wall", {0, 0, 10}, {1, 1, 1});
  RaycastHit hit;
  // Wall stands behind Zone, so the ray hits something under either rule and the name tells which;
  // a miss would mean more than a skipped trigger.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, Physics::DefaultRaycastLayers, r.interaction));
  EXPECT_EQ(hit.collider->name(), r.hitsTrigger ? "Zone" : "Wall");
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.0f, Physics::AllLayers, r.interaction).size(), r.hitsTrigger ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerRuleTest,
                         ::testing::Values(TriggerRule{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
                                           TriggerRule{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
                                           TriggerRule{"Ignore", true, QueryTriggerInteraction::Ignore, false},
                                           TriggerRule{"Collide", false, QueryTriggerInteraction::Collide, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsQueryTest, RaysSkipSolidsTheyStartInAndSwitchedOffColliders) {
  GameObject* self = Box("Self", {0, 0, 0}, {2, 2, 2});
  Box("Other", {0, 0, 6}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider->name(), "Other");
  // The ray that started inside Self passed through it, but a line from outside enters its face at
  // z = -1, 4 m along.
  EXPECT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider, self->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  self->GetComponent<Collider>()->set_enabled(false);
  EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero()));

  // Switched on, a body's colliders are seen at once, before any step.
  Simulate(1);
  // Self stays switched off, so Parked is the one collider that can lie on this line. The step
  // runs while it is inactive, so the later hit can't come from a refresh done in that step.
  GameObject* parked = Box("Parked", {0, 0, -3}, {1, 1, 1}, 1.0f);
  parked->SetActive(false);
  Simulate(1);
  EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, 0}));
  parked->SetActive(true);
  ASSERT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Parked");
}

TEST_F(PhysicsQueryTest, RayHitsMeshesCapsulesAndChildColliders) {
  // A 20 m square of two triangles at y = 0.
  auto road = engine::CollisionMesh::Create({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3});
  // The corners of both triangles are ordered so that the cross product of their edges points
  // down, yet the ray from above must hit and report a normal facing it.
  GameObject* ground = GameObject::Create("Road");
  ground->AddComponent<engine::MeshCollider>()->set_sharedMesh(road);
  GameObject* pole = GameObject::Create("Pole");
  pole->transform()->set_position({3, 0, 0});
  auto* capsule = pole->AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(0.25f);
  capsule->set_height(4.0f);
  GameObject* car = Box("Car", {-3, 1, 0}, {1, 1, 1}, 1.0f);
  // Roof has no body of its own, so its hit names the child collider but carries the rigidbody and
  // transform of Car. The sphere's top is at 1 + 1 + 0.5 = 2.5.
  GameObject* roof = GameObject::Create("Roof", car->transform());
  roof->transform()->set_localPosition({0, 1, 0});
  roof->AddComponent<engine::SphereCollider>()->set_radius(0.5f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider->name(), "Road");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::right(), hit));
  EXPECT_EQ(hit.collider->name(), "Pole");
  EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider->name(), "Roof");
  EXPECT_EQ(hit.rigidbody, car->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hit.transform, car->transform());
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  ASSERT_EQ(Physics::OverlapSphere({0, 0.2f, 5}, 0.3f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.2f, 5}, 0.3f)[0]->name(), "Road");
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 5}, 0.3f).empty());
  EXPECT_TRUE(Physics::CheckBox({3, 1.95f, 0}, {0.1f, 0.1f, 0.1f}));  // the pole ends at 2 m
  EXPECT_FALSE(Physics::CheckBox({3, 2.15f, 0}, {0.1f, 0.1f, 0.1f}));
}

TEST_F(PhysicsQueryTest, SphereCastReportsHowFarTheSphereTravelled) {
  Box("Wall", {0, 0, 10}, {4, 4, 1});
  Box("Start", {0, 0, 0}, {1, 1, 1});  // overlapped at the origin: not reported
  RaycastHit hit;
  // The distance is that of the sphere's centre: the wall face at 9.5 less the radius of 1. The 8
  // m cast below therefore stops 0.5 m short.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, Vector3::forward(), hit, 50.0f));
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
  EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1.0f, Vector3::forward(), hit, 8.0f));
}

TEST_F(PhysicsQueryTest, OverlapsFindCollidersByLayerIntoCallerBuffers) {
  for (int i = 0; i < 8; ++i) {
    GameObject* go = Sphere("Ball" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.25f, 1.0f);
    go->GetComponent<engine::Rigidbody>()->set_useGravity(false);
    if (i % 2) go->set_layer(LayerMask::NameToLayer("CityCar"));
  }
  // Ball 3 begins at x = 2.75, inside the radius, and ball 4 at 3.75, outside it; of those found,
  // balls 1 and 3 are on CityCar.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.3f).size(), 4u);  // balls 0 to 3
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.3f, LayerMask::GetMask("CityCar")).size(), 2u);

  std::array<Collider*, 5> buffer{};
  // All 8 balls are in reach, but the result is capped at the buffer's 5 slots. The second call
  // finds 4, and a slot past the returned count is not part of the result, so the loop stops
  // there.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3.5f, 0, 0}, 10.0f, buffer), 5);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3.5f, 0, 0}, 10.0f, buffer, LayerMask::GetMask("CityCar")), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)]->gameObject()->layer(), 9);

  EXPECT_TRUE(Physics::CheckBox({2, 0, 0}, {0.3f, 0.3f, 0.3f}));
  EXPECT_FALSE(Physics::CheckBox({2.5f, 0, 0}, {0.2f, 0.2f, 0.2f}));
  // Along x the thin box reaches the balls at 2 and 3; along z it fits between them.
  EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, {0.8f, 0.05f, 0.05f}, engine::Quaternion::Euler(0, 0, 0)).size(), 2u);
  EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, {0.8f, 0.05f, 0.05f}, engine::Quaternion::Euler(0, 90, 0)).size(), 0u);
}

TEST_F(PhysicsQueryTest, IgnoredLayersPassThroughEachOther) {
  const int player = LayerMask::NameToLayer("Player"), car = LayerMask::NameToLayer("CityCar");
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  ground->set_layer(car);
  GameObject* crate = Box("Crate", {0, 1, 0}, {1, 1, 1}, 1.0f);
  crate->set_layer(player);
  Physics::IgnoreLayerCollision(player, car);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(car, player));
  Simulate(50);
  EXPECT_LT(crate->transform()->position().y, -2.0f);

  Physics::IgnoreLayerCollision(player, car, false);
  crate->transform()->set_position({0, 1, 0});
  // The crate is still falling at nearly 10 m/s, and moving the transform keeps that velocity, so
  // it is cleared to let the crate drop from rest.
  crate->GetComponent<engine::Rigidbody>()->set_velocity(Vector3::zero());
  Simulate(50);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);

  // Switching the object's layer takes effect on the next step.
  crate->set_layer(0);
  // The crate is on Default now, so ignoring this pair must leave it lying on the ground.
  Physics::IgnoreLayerCollision(player, car);
  Simulate(25);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  crate->set_layer(player);
  // Half a second of fall is about 1.2 m, enough to take the centre from 0.5 to below 0.
  Simulate(25);
  EXPECT_LT(crate->transform()->position().y, 0.0f);
}

class LayerMaskTest : public EngineTest {};

TEST_F(LayerMaskTest, NamesLayersAndBuildsMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
  LayerMask::SetLayerName(8, "Player");
  LayerMask::SetLayerName(10, "UnContactPlayer");
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::LayerToName(10), "UnContactPlayer");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit, so one misspelt layer does not spoil the rest of the mask.
  EXPECT_EQ(LayerMask::GetMask("Player", "UnContactPlayer", "Nope"), (1 << 8) | (1 << 10));
  EXPECT_EQ(LayerMask::GetMask({"Default"}), 1);

  LayerMask::SetLayerName(0, "Renamed");
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  // Layer 0 keeps its built-in name and the attempt logs one error; a count of 1 also means that
  // the lookups of unknown names logged none.
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace tarmac::test
