/*
 * Checks that instantiating a registered template builds a fresh object whose parent and pose are
 * already in place when its components wake. The fixture registers one template, a root with a
 * child, and a holder that stands away from the origin. Both template objects carry a probe that
 * stores what it saw in Awake, so a test can compare the pose at wake time with the pose
 * afterwards.
 */
#include "engine/resources/Prefab.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Remembers where its object stood when it woke.
class PoseProbe : public engine::MonoBehaviour {
 public:
  Vector3 awakePosition;
  std::string awakeParent;
  void Awake() override {
    awakePosition = transform()->position();
    // A root object has a null parent transform, so it records an empty string instead of reading
    // a name through null.
    awakeParent = transform()->parent() ? transform()->parent()->name() : "";
  }
};

class PrefabTest : public tarmac::test::EngineTest {
 protected:
  PrefabTest() {
    engine::Resources::RegisterPrefab("Fx/Spark", [](engine::Transform* parent) {
      auto* root = engine::GameObject::Create("Spark", parent);
      root->transform()->set_localPosition({0, 1, 0});
      root->AddComponent<PoseProbe>();
      engine::GameObject::Create("Trail", root->transform())->AddComponent<PoseProbe>();
      return root;
    });
    parent = engine::GameObject::Create("Holder");
    parent->transform()->set_position({10, 0, 0});
  }
  const engine::Prefab* spark() const { return engine::Resources::Load<engine::Prefab>("Fx/Spark"); }

  engine::GameObject* parent = nullptr;
};

TEST_F(PrefabTest, UnderAParentItKeepsTheTemplatesLocalPose) {
  engine::GameObject* go = engine::Instantiate(spark(), parent->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  // The holder at (10, 0, 0) plus the template's local (0, 1, 0) gives (10, 1, 0) in the world.
  EXPECT_EQ(go->transform()->position(), Vector3(10, 1, 0));
  auto* probe = go->GetComponent<PoseProbe>();
  EXPECT_EQ(probe->awakePosition, Vector3(10, 1, 0));
  EXPECT_EQ(probe->awakeParent, "Holder");
  EXPECT_EQ(go->transform()->Find("Trail")->GetComponent<PoseProbe>()->awakeParent, "Spark");
}

TEST_F(PrefabTest, AtAPoseItWakesWhereItWasPut) {
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  // The pose counts in world space: under a holder at x = 10 the root still reads (3, 4, 5), and
  // the template's own (0, 1, 0) offset plays no part.
  engine::GameObject* go = engine::Instantiate(spark(), Vector3(3, 4, 5), turned, parent->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->position(), Vector3(3, 4, 5));
  EXPECT_EQ(go->transform()->rotation(), turned);
  EXPECT_EQ(go->GetComponent<PoseProbe>()->awakePosition, Vector3(3, 4, 5));
  engine::GameObject* loose = engine::Instantiate(spark(), Vector3(1, 2, 3), Quaternion::identity());
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(loose->scene(), runtime->activeScene());
}

TEST_F(PrefabTest, MissingTemplatesAndEmptyBuildsGiveNone) {
  EXPECT_EQ(engine::Instantiate(engine::Resources::Load<engine::Prefab>("Fx/Nothing")), nullptr);
  const engine::Prefab* empty =
      engine::Resources::RegisterPrefab("Fx/Empty", [](engine::Transform*) -> engine::GameObject* { return nullptr; });
  EXPECT_EQ(engine::Instantiate(empty), nullptr);
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 2u);
  Step();
  EXPECT_EQ(runtime->activeScene()->rootCount(), 1);  // only the holder made by the fixture
}

}  // namespace
