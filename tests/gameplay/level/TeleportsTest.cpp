// Teleport zones, their points and the reset points: when a zone acts, where it sends the car, and
// what collecting a point changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/level/CollectResetPoint.hpp"
#include "gameplay/level/TeleportPoint.hpp"
#include "gameplay/level/TeleportZone.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// The zone lies about 20 m below the road, out of the car's reach, so it acts only when a test
// calls it. Tests collect a point or set a reset point, call Contact() or ManualContact(), and
// compare the car's position with the expected landing place.
class TeleportsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    GameStateManager::Play();
    zone = Volume({0.0f, -20.0f, 0.0f}, {50.0f, 4.0f, 50.0f})->AddComponent<TeleportZone>();
    Step();
  }
  template <class T>
  static T* PointAt(Vector3 at) {
    // The object is moved into place before the component is added, so the component never exists
    // at the origin.
    engine::GameObject* go = engine::GameObject::Create("Point");
    go->transform()->set_position(at);
    return go->AddComponent<T>();
  }
  Vector3 At() const { return player->carController->transform()->position(); }
  // The 1 m margin allows for the car settling on its wheels after it has been placed.
  bool Near(Vector3 target) const { return (At() - target).magnitude() < 1.0f; }

  TeleportZone* zone = nullptr;
};

TEST_F(TeleportsTest, TheZoneActsOnlyWhileARunIsPlayedAndNotWhileAnOfferIsAccepted) {
  auto* point = PointAt<TeleportPoint>({40.0f, 0.0f, 40.0f});
  point->zone = zone;
  zone->useTeleportPoints = true;
  point->CollectPoint(player);
  const Vector3 target{40.0f, 0.5f, 40.0f};  // placed just above the point
  struct Case {
    std::string name;
    std::function<void()> enter;
    bool acts;
  };
  const Case cases[] = {
      {"Play", [] { GameStateManager::Play(); }, true},
      {"GameOver", [] { GameStateManager::GameOver(); }, true},
      {"Complete", [] { GameStateManager::Complete(); }, true},
      {"Pause", [] { GameStateManager::Pause(); }, false},
      {"WaitGameOver", [] { GameStateManager::WaitGameOver(); }, false},
      {"AcceptQuest", [] {
         GameStateManager::Play();
         GameplayController::SetState(GameplayController::State::AcceptQuest);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts more than 50 m from the target, so a car left there by the case before
    // cannot pass for a teleport. The game state is changed only after the car has settled.
    player->SetPosition({5.0f, 0.3f, 0.0f}, engine::Quaternion::identity());
    Step(20);
    c.enter();
    zone->Contact(player);
    EXPECT_EQ(Near(target), c.acts);
    // Undoes the AcceptQuest case, whose game state is Play, so that the controller's state alone
    // is what blocks the zone there.
    GameplayController::SetState(GameplayController::State::FreeRun);
  }
}

TEST_F(TeleportsTest, WithPointsTheCarGoesToTheLastPointCollectedWhichIsAlsoItsResetPoint) {
  zone->useTeleportPoints = true;
  auto* first = PointAt<TeleportPoint>({20.0f, 0.0f, 0.0f});
  auto* second = PointAt<TeleportPoint>({30.0f, 0.0f, 10.0f});
  // Both points are collected in turn, and the second must replace the first on the zone as well
  // as on the car.
  for (TeleportPoint* p : {first, second}) {
    p->zone = zone;
    p->CollectPoint(player);
  }
  EXPECT_EQ(zone->currentPoint.get(), second->transform());
  EXPECT_EQ(player->resetPoint.get(), second->transform());
  zone->Contact(player);
  EXPECT_TRUE(Near({30.0f, 0.5f, 10.0f}));
}

TEST_F(TeleportsTest, WithoutPointsTheCarReturnsToItsResetPointAfterTheDelay) {
  auto* reset = PointAt<CollectResetPoint>({-20.0f, 0.0f, 15.0f});
  reset->SetResetPoint(player);
  EXPECT_EQ(player->resetPoint.get(), reset->transform());
  zone->useTeleportPoints = true;  // without a point collected, the car's own rule
  const int teleports = player->statistics.teleportCount();
  zone->Contact(player);
  EXPECT_TRUE(player->teleportProcess);
  // At 60 steps a second the car has not moved after 80 steps and has arrived after 100, so the
  // delay ends between about 1.3 and 1.7 s.
  Step(80);  // 1.3 s
  EXPECT_FALSE(Near({-20.0f, 0.5f, 15.0f}));
  Step(20);
  EXPECT_TRUE(Near({-20.0f, 0.5f, 15.0f}));
  // The count is a stock that goes down: one teleport uses up one.
  EXPECT_EQ(player->statistics.teleportCount(), teleports - 1);
}

TEST_F(TeleportsTest, AManualContactSkipsTheFilterTheCountAndTheSlot) {
  zone->useTeleportPoints = true;
  auto* point = PointAt<TeleportPoint>({25.0f, 0.0f, -10.0f});
  point->zone = zone;
  point->CollectPoint(player);
  // With no hits left and only computer cars as its target, the zone refuses the player in
  // Contact(). ManualContact() must still move the car, without taking the hit count below 0 or
  // calling the listener.
  zone->hitTime = 0;
  zone->contactTarget = ContactObject::ContactTarget::Bot;
  int slots = 0;
  zone->onContact.Bind([&slots](PlayerControllerBase*) { ++slots; });
  EXPECT_FALSE(zone->Contact(player));
  zone->ManualContact(player);
  EXPECT_TRUE(Near({25.0f, 0.5f, -10.0f}));
  EXPECT_EQ(zone->hitTime, 0);
  EXPECT_EQ(slots, 0);
}

}  // namespace
}  // namespace tarmac::test
