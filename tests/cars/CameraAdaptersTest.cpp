// The designers' camera adapters: the booster's camera event for the player's car only, and the
// camera rig's brain moved by hand.
#include <gtest/gtest.h>

#include <vector>

#include "cars/CameraBooster.hpp"
#include "cars/CameraUpdate.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "tests/cars/CameraFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class CameraBoosterTest : public CameraTest {
 protected:
  // Makes a booster for the given owner, which may be null, and records its camera event. All
  // boosters of a test write to the same list.
  CameraBooster* Booster(PlayerControllerBase* owner) {
    auto* booster = engine::GameObject::Create("CameraBooster")->AddComponent<CameraBooster>();
    booster->player = owner;
    booster->otherEvent.Bind([this](bool on) { fired.push_back(on); });
    return booster;
  }

  std::vector<bool> fired;
};

TEST_F(CameraBoosterTest, OnlyThePlayersCarBoostsTheCamera) {
  CameraBooster* player = Booster(playerCar);
  player->ActiveBooster(true);
  player->ActiveBooster(false);
  EXPECT_EQ(fired, (std::vector<bool>{true, false}));

  // Cleared so that an event from the computer car or from the booster without an owner cannot
  // hide among the earlier ones.
  fired.clear();
  Booster(MakeCar(true, {6.0f, 0.05f, 0.0f}))->ActiveBooster(true);
  Booster(nullptr)->ActiveBooster(true);
  EXPECT_TRUE(fired.empty());
}

// Built on the plain engine fixture, because the camera fixture would already bring a main camera
// of its own.
class CameraUpdateTest : public EngineTest {};

TEST_F(CameraUpdateTest, TheBrainMovesWhenTold) {
  engine::GameObject* view = engine::GameObject::Create("Main Camera");
  auto* brain = view->AddComponent<engine::CameraBrain>();
  // In manual mode a Step leaves the view where it is, which the check for zero below confirms
  // before the first call.
  brain->updateMethod = engine::CameraBrain::UpdateMethod::ManualUpdate;
  auto* shot = engine::GameObject::Create("Shot")->AddComponent<engine::VirtualCamera>();
  shot->transform()->set_position({3.0f, 4.0f, 5.0f});
  auto* update = engine::GameObject::Create("CameraUpdate")->AddComponent<CameraUpdate>();
  Step();
  EXPECT_EQ(view->transform()->position(), Vector3::zero());

  update->UpdateCamera();  // no brain: nothing
  update->brain = brain;
  update->UpdateCamera();
  EXPECT_EQ(view->transform()->position(), Vector3(3.0f, 4.0f, 5.0f));
  // One update in total: neither the Step nor the call made without a brain may count.
  EXPECT_EQ(brain->updateCount(), 1);
}

}  // namespace
}  // namespace tarmac::test
