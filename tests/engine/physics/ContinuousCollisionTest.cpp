#include <gtest/gtest.h>

#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;

struct Drop {
  const char* name;
  Vector3 size;  // m
  float height;  // m of the underside above the road
  float mass;    // kg
};

class DropOntoThinRoad : public PhysicsTest, public ::testing::WithParamInterface<Drop> {
 protected:
  // A flat road of two triangles with no thickness, 40 m square at height 0.
  void Road() {
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<engine::MeshCollider>()->set_sharedMesh(engine::CollisionMesh::Create(
        {{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}}, {0, 2, 1, 1, 2, 3}));
  }
};

// Fast bodies are swept along their step, so they land on the road instead of passing through it.
TEST_P(DropOntoThinRoad, LandsAndRests) {
  const Drop& d = GetParam();
  Road();
  GameObject* body = Box(d.name, {0, d.height + d.size.y * 0.5f, 0}, d.size, d.mass);
  ContactProbe* probe = Probe(body);
  Simulate(250);  // 5 s: a fall from 40 m takes under 3
  EXPECT_NEAR(body->transform()->position().y, d.size.y * 0.5f, 0.05f);
  EXPECT_LT(body->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.1f);
  ASSERT_FALSE(probe->collisions.empty());
  EXPECT_EQ(events.front(), std::string(d.name) + " collision-enter Road");
}

INSTANTIATE_TEST_SUITE_P(Bodies, DropOntoThinRoad,
                         ::testing::Values(Drop{"SmallBox", {0.2f, 0.2f, 0.2f}, 2.0f, 2.0f},
                                           Drop{"CarSizedBox", {1.8f, 1.0f, 4.2f}, 40.0f, 1350.0f}),
                         [](const ::testing::TestParamInfo<Drop>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test
