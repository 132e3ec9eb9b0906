// The speed lines: gone from computer cars at the first Ready, shown on the player's car facing
// the main camera through the look-at constraint's camera source.
#include <gtest/gtest.h>

#include "cars/HyperSpeedLookAt.hpp"
#include "tests/cars/CameraFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// Keeps the camera at a known place and builds speed lines with a chosen owner, particles and
// number of constraint sources, so that each test can leave out one part and see how the component
// reacts.
class HyperSpeedLookAtTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    camera->transform()->set_position({0.0f, 2.0f, -6.0f});
    chase->set_enabled(false);  // the camera stays where the test puts it
  }

  // Speed lines on the car, the constraint's source 0 a point 10 m ahead of the car.
  HyperSpeedLookAt* SpeedLines(PlayerControllerBase* owner, bool withParticles = true, int sources = 2) {
    // A null owner puts the object at the scene root, which stands for speed lines that belong to
    // no car.
    engine::GameObject* go = engine::GameObject::Create("HyperSpeed", owner ? owner->transform() : nullptr);
    auto* lines = go->AddComponent<HyperSpeedLookAt>();
    lines->playerController = owner;
    if (withParticles) lines->particle = go->AddComponent<engine::ParticleSystem>();
    auto* constraint = go->AddComponent<engine::LookAtConstraint>();
    constraint->constraintActive = true;
    engine::GameObject* ahead = engine::GameObject::Create("Ahead", owner ? owner->transform() : nullptr);
    ahead->transform()->set_localPosition({0.0f, 0.0f, 10.0f});
    // Source 1 starts without a transform and with weight 1; it is the slot the component fills
    // with the main camera. Passing one source leaves that slot out.
    for (int i = 0; i < sources; ++i) constraint->AddSource({i == 0 ? ahead->transform() : nullptr, 1.0f});
    lines->lookAtConstraint = constraint;
    return lines;
  }
};

TEST_F(HyperSpeedLookAtTest, OnAComputerCarOrOnNoCarTheSpeedLinesGoAtTheFirstReady) {
  // The handles turn false once their objects are destroyed, where plain pointers would dangle
  // after the step.
  const engine::Ref<HyperSpeedLookAt> onBot = SpeedLines(MakeCar(true, {6.0f, 0.05f, 0.0f}));
  const engine::Ref<HyperSpeedLookAt> onNone = SpeedLines(nullptr);
  const engine::Ref<HyperSpeedLookAt> onPlayer = SpeedLines(playerCar);
  GameStateManager::Ready();
  Step();
  EXPECT_FALSE(onBot);
  EXPECT_FALSE(onNone);
  ASSERT_TRUE(onPlayer);
  EXPECT_TRUE(onPlayer->gameObject()->activeSelf());
}

TEST_F(HyperSpeedLookAtTest, OnThePlayersCarTheyShowAndFaceTheCamera) {
  HyperSpeedLookAt* lines = SpeedLines(playerCar);
  engine::LookAtConstraint* constraint = lines->lookAtConstraint.get();
  const engine::ConstraintSource ahead = constraint->GetSource(0);
  // Hidden first, so that the object being on after Ready is the component's doing and not its
  // initial state.
  lines->SetActive(false);
  EXPECT_FALSE(lines->gameObject()->activeSelf());

  GameStateManager::Ready();
  EXPECT_TRUE(lines->gameObject()->activeSelf());
  EXPECT_EQ(lines->mainCameraTransform.get(), camera->transform());
  ASSERT_EQ(constraint->sourceCount(), 2);
  // The point ahead must keep its slot; only the second source is rewritten.
  EXPECT_EQ(constraint->GetSource(0).sourceTransform, ahead.sourceTransform);
  EXPECT_EQ(constraint->GetSource(1).sourceTransform.get(), camera->transform());
  // Against weight 1 for the point ahead, 0.25 gives the camera 0.25 / 1.25 = 0.2 of the aim, the
  // factor of the Lerp below.
  EXPECT_FLOAT_EQ(constraint->GetSource(1).weight, 0.25f);

  // A fifth of the way from the point ahead toward the camera.
  Step();
  const Vector3 aim = Vector3::Lerp(ahead.sourceTransform->position(), camera->transform()->position(), 0.2f);
  const engine::Transform* at = lines->transform();
  // A dot product above 0.999 allows an error of about 2.5 degrees.
  EXPECT_GT(Vector3::Dot(at->forward(), (aim - at->position()).normalized()), 0.999f);
}

TEST_F(HyperSpeedLookAtTest, TheyShowOnlyWithTheirParticlesAndConstraint) {
  HyperSpeedLookAt* bare = SpeedLines(playerCar, false);
  bare->SetActive(false);
  // Switching on is refused when a part is missing, so the object stays as the previous call left
  // it.
  bare->SetActive(true);
  EXPECT_FALSE(bare->gameObject()->activeSelf());

  HyperSpeedLookAt* lines = SpeedLines(playerCar);
  lines->lookAtConstraint = nullptr;
  lines->SetActive(false);
  lines->SetActive(true);
  EXPECT_FALSE(lines->gameObject()->activeSelf());
  // The camera was not stored either, so the refusal comes before any of the camera set-up.
  EXPECT_FALSE(lines->mainCameraTransform);
}

TEST_F(HyperSpeedLookAtTest, AConstraintWithoutACameraSourceGetsOne) {
  // With just one source there is no slot 1 to fill, so the component has to append it and says so
  // in the log.
  HyperSpeedLookAt* lines = SpeedLines(playerCar, true, 1);
  GameStateManager::Ready();
  engine::LookAtConstraint* constraint = lines->lookAtConstraint.get();
  ASSERT_EQ(constraint->sourceCount(), 2);
  EXPECT_EQ(constraint->GetSource(1).sourceTransform.get(), camera->transform());
  EXPECT_TRUE(log->Contains("HyperSpeedLookAt: the look-at constraint has no camera source; one is added"));
}

}  // namespace
}  // namespace tarmac::test
