#pragma once
// A driver component on a standard car standing on a flat plane, with the game loaded, the state
// machine in Play, the car's own computer driver and route progress, and as recording fakes the
// body (explosions), contacts (the body collider whose layer switches), the quest controller and
// the game above (DriverGameLink).
#include <memory>
#include <utility>
#include <vector>

#include "cars/CarBot.hpp"
#include "cars/DriverGameLink.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "tests/data/HubFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {

struct FakeDeco : CarDecoBase {
  std::vector<std::pair<float, int>> explosions;  // (force, vibration level)
  void Explosion(float force, int vibrationLevel) override { explosions.emplace_back(force, vibrationLevel); }
};

struct FakeContact : CarContactBase {};

struct FakeQuests : QuestControllerBase {
  bool doing = false;
  engine::Ref<engine::Transform> pvpPoint;
  void Init(PlayerControllerBase*) override {}
  bool IsDoingQuest() const override { return doing; }
  bool ExitsQuestType(GameMode) const override { return doing; }
  bool Register(StageLevel&) override { return doing = true; }
  void SkipMission() override { doing = false; }
  engine::Transform* PvpResetPoint() const override { return pvpPoint.get(); }
};

struct FakeGame : DriverGameLink {
  float clock = 0.0f;
  std::vector<std::pair<float, float>> slowMotions;
  int resultChecks = 0;
  int flyStops = 0;
  bool popupShowing = false;
  std::vector<float> popups;  // health fractions the repair popup was opened with
  engine::Ref<engine::Transform> resetPoint;

  float raceTime() const override { return clock; }
  void ActiveQuestZones(bool) override {}
  void DoTimeSlow(float scale, float seconds) override { slowMotions.emplace_back(scale, seconds); }
  void CheckResultFailed() override { ++resultChecks; }
  engine::Transform* ClosestResetPoint(engine::Vector3, float) override { return resetPoint.get(); }
  void StopFlyDistance() override { ++flyStops; }
  bool RepairPopupShowing() const override { return popupShowing; }
  void ShowRepairPopup(PlayerControllerBase&, float hpPercent) override {
    popups.push_back(hpPercent);
    popupShowing = true;
  }
};

class DriverTest : public HubTest {
 protected:
  using State = PlayerControllerBase::PlayerState;
  static constexpr int kCarLayerIndex = 8;
  static constexpr int kUnContactLayerIndex = 9;

  void SetUp() override {
    HubTest::SetUp();
    engine::LayerMask::SetLayerName(kCarLayerIndex, "Player");
    engine::LayerMask::SetLayerName(kUnContactLayerIndex, "UnContactPlayer");
    auto fake = std::make_unique<FakeGame>();
    game = fake.get();
    Wiring<DriverGameLink>::Wire(std::move(fake));
    LoadedHub();
    GameStateManager::Play();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 400.0f});
    engine::GameObject* point = engine::GameObject::Create("ResetPoint");
    point->transform()->set_position({50.0f, 0.0f, 50.0f});
    game->resetPoint = point->transform();
  }

  // A car with every part; the player's unless `bot`. Not yet running.
  PlayerControllerBase* MakeCar(bool isBot = false, engine::Vector3 at = {0.0f, 0.05f, 0.0f}) {
    car = vehicle::BuildCar(vehicle::CarLayout{}, at);
    engine::GameObject* root = car->gameObject();
    body = root->transform()->Find("Body")->gameObject();
    body->set_layer(kCarLayerIndex);
    deco = root->AddComponent<FakeDeco>();
    root->AddComponent<FakeContact>()->body = body->GetComponent<engine::Collider>();
    path = root->AddComponent<PathStatistics>();
    bot = root->AddComponent<CarBot>();
    quests = root->AddComponent<FakeQuests>();
    driver = root->AddComponent<PlayerControllerBase>();
    driver->set_isBot(isBot);
    driver->statistics.hp = 100;
    return driver;
  }

  // Frames of 1/60 s real time until `seconds` have passed.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  FakeGame* game = nullptr;
  vehicle::CarController* car = nullptr;
  engine::GameObject* body = nullptr;
  FakeDeco* deco = nullptr;
  CarBot* bot = nullptr;
  PathStatistics* path = nullptr;
  FakeQuests* quests = nullptr;
  PlayerControllerBase* driver = nullptr;
  std::vector<float> posted;  // statistics posts a test listens to; outlives the car
};

}  // namespace tarmac::test
