/*
 * Builds one crowded physics scene twice in the same process and demands byte-identical results.
 * Run creates the scene, steps it and returns poses and callback lines as one byte buffer; the
 * test calls it, relaunches the engine, calls it again and compares the two buffers. The callbacks
 * reach Run through the fixture's events list, which outlives a single run, so it has to be
 * emptied between them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Random.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class PhysicsDeterminismTest : public PhysicsTest {
 protected:
  // A pile of boxes, balls and two-part cars dropped on a ramp with a trigger, pushed every step;
  // returns every pose of every step and the callbacks as raw bytes.
  std::vector<unsigned char> Run() {
    // The fixed seed is set before the first Range call, so both runs draw the same positions and
    // headings.
    engine::Random::InitState(777);
    std::vector<Vector3> ramp;
    std::vector<int> triangles;
    for (int z = 0; z <= 10; ++z)
      for (int x = 0; x <= 10; ++x) ramp.emplace_back(x * 2.0f - 10.0f, 0.1f * static_cast<float>(x * z % 7), z * 2.0f - 10.0f);
    for (int z = 0; z < 10; ++z)
      for (int x = 0; x < 10; ++x) {
        // Vertices lie in rows of 11, so i + 11 is the same x one row further on; cell (0, 0)
        // gives triangles 0, 11, 1 and 1, 11, 12.
        const int i = z * 11 + x;
        triangles.insert(triangles.end(), {i, i + 11, i + 1, i + 1, i + 11, i + 12});
      }
    GameObject* ground = GameObject::Create("Ramp");
    ground->AddComponent<engine::MeshCollider>()->set_sharedMesh(engine::CollisionMesh::Create(ramp, triangles));
    Box("Zone", {0, 1, 0}, {4, 2, 4})->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
    Probe(GameObject::Find("Zone"));

    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
      const Vector3 at(engine::Random::Range(-6.0f, 6.0f), 2.0f + i * 0.7f, engine::Random::Range(-6.0f, 6.0f));
      GameObject* go = i % 3 == 0   ? Sphere("Ball" + std::to_string(i), at, 0.4f, 2.0f)
                       : i % 3 == 1 ? Box("Box" + std::to_string(i), at, {0.8f, 0.6f, 1.2f}, 5.0f)
                                    : Box("Car" + std::to_string(i), at, {1.8f, 0.6f, 4.0f}, 1200.0f);
      if (i % 3 == 2) {
        GameObject* cabin = GameObject::Create("Cabin", go->transform());
        cabin->transform()->set_localPosition({0, 0.6f, -0.3f});
        cabin->AddComponent<engine::BoxCollider>()->set_size({1.6f, 0.6f, 2.0f});
      }
      go->transform()->set_rotation(engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 10.0f));
      bodies.push_back(go->GetComponent<engine::Rigidbody>());
    }
    std::vector<unsigned char> bytes;
    auto put = [&](const void* p, size_t n) {
      const auto* c = static_cast<const unsigned char*>(p);
      bytes.insert(bytes.end(), c, c + n);
    };
    for (int step = 0; step < 300; ++step) {
      // The sideways force runs from -2 to 2 with i % 5, and acting 1 m above the body's position
      // it also tips the body.
      for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->AddForceAtPosition({static_cast<float>(i % 5) - 2.0f, 0, 30.0f}, bodies[i]->position() + Vector3::up());
      Simulate(1);
      for (engine::Rigidbody* b : bodies) {
        const Vector3 p = b->transform()->position();
        const engine::Quaternion q = b->transform()->rotation();
        put(&p, sizeof p);
        put(&q, sizeof q);
      }
    }
    for (const std::string& e : events) put(e.data(), e.size());
    return bytes;
  }
};

TEST_F(PhysicsDeterminismTest, SameSceneGivesTheSameTrajectoryBitForBit) {
  const std::vector<unsigned char> first = Run();
  const size_t firstEvents = events.size();
  Relaunch();
  // Run appends the whole list, so lines left from the first run would make the second buffer
  // longer.
  events.clear();
  const std::vector<unsigned char> second = Run();
  // Without callbacks the comparison would cover poses alone.
  ASSERT_GT(firstEvents, 0u);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);
}

}  // namespace
}  // namespace tarmac::test
