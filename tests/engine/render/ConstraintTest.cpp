/*
 * Checks constraints that aim, place or turn an object after weighted source transforms. A
 * constraint has no effect until constraintActive is set, and it is applied during Step, after the
 * LateUpdate calls, so it sees where its sources ended up in that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/render/LookAtConstraint.hpp"
#include "engine/render/ParentConstraint.hpp"
#include "engine/render/RotationConstraint.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// Moves its object in LateUpdate, as a camera controller would.
class LateMover : public engine::MonoBehaviour {
 public:
  // One unit per frame whatever the step length, so the expected positions depend on the number of
  // steps alone.
  void LateUpdate() override { transform()->set_position(transform()->position() + Vector3(0, 0, 1)); }
};

class ConstraintTest : public EngineTest {
 protected:
  engine::Transform* At(const char* name, Vector3 p) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->set_position(p);
    return go->transform();
  }
};

TEST_F(ConstraintTest, LookAtFacesTheWeightedCentreOfItsSourcesOnceActive) {
  auto* label = engine::GameObject::Create("OrderText")->AddComponent<engine::LookAtConstraint>();
  auto* a = At("A", {10, 0, 0});
  auto* b = At("B", {0, 0, 10});
  label->AddSource({a, 1.0f});
  label->AddSource({b, 1.0f});
  Step();
  EXPECT_EQ(label->transform()->forward(), Vector3(0, 0, 1)) << "inactive constraints do nothing";

  label->constraintActive = true;
  Step();
  // Equal weights put the centre at (5, 0, 5), and the label looks there from the origin.
  EXPECT_EQ(label->transform()->forward(), Vector3(1, 0, 1).normalized());

  // A weight of zero takes b out of the centre and leaves a alone.
  label->SetSource(1, {b, 0.0f});
  Step();
  EXPECT_EQ(label->transform()->forward(), Vector3(1, 0, 0));

  engine::DestroyImmediate(a->gameObject());
  // The destroyed source keeps its slot, so b is still index 1. As the one remaining source it
  // sets the direction fully even at weight 0.25.
  label->SetSource(1, {b, 0.25f});
  Step();
  EXPECT_EQ(label->transform()->forward(), Vector3(0, 0, 1)) << "a destroyed source no longer counts";
  EXPECT_THROW(label->SetSource(2, {b, 1.0f}), std::out_of_range);
}

TEST_F(ConstraintTest, ConstraintsApplyAfterEveryLateUpdate) {
  auto* camera = At("Camera", {0, 0, 0});
  camera->gameObject()->AddComponent<LateMover>();
  auto* follower = engine::GameObject::Create("Follower")->AddComponent<engine::ParentConstraint>();
  follower->AddSource({camera, 1.0f});
  follower->SetTranslationOffset(0, {0, 1, 3});
  follower->constraintActive = true;
  Step();
  // The camera moves to z = 1 in LateUpdate, and the offset adds (0, 1, 3). Applied before
  // LateUpdate, the follower would end at z = 3.
  EXPECT_EQ(follower->transform()->position(), Vector3(0, 1, 4));
}

TEST_F(ConstraintTest, RotationConstraintTakesTheSourceRotationWithAnOffset) {
  auto* camera = At("Camera", {0, 0, 0});
  camera->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto* tag = engine::GameObject::Create("NameTag")->AddComponent<engine::RotationConstraint>();
  tag->AddSource({camera, 1.0f});
  tag->rotationOffset = {0, 180, 0};
  tag->constraintActive = true;
  Step();
  // The yaw adds up to 90 + 180 = 270 degrees, which turns forward to -x.
  EXPECT_EQ(tag->transform()->forward(), Vector3(-1, 0, 0));
}

}  // namespace
}  // namespace tarmac::test
