#pragma once
// The gameplay controller's small play scene with a city traffic of police cars alone: a ring of
// four roads 150 m round the player's start, a traffic system whose cars are the content's police
// car template, a police station, and a recording reward popup. The player's car is in free roam
// and the chase cool-down of the game's first 30 s has passed.
#include <memory>
#include <vector>

#include "content/PhysicsLayers.hpp"
#include "content/PoliceCars.hpp"
#include "content/TrafficCars.hpp"
#include "engine/core/Find.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/MissionRewardPopup.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "gameplay/police/CarSwaper.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "tests/gameplay/GameplayFixture.hpp"
#include "tests/traffic/TestCity.hpp"
#include "traffic/TrafficSystem.hpp"

namespace tarmac::test {

class RecordingRewardPopup : public MissionRewardPopup {
 public:
  struct Shown {
    GameMode type;
    float questValue, targetValue;
    std::int32_t reward;
    std::string unit;
    float multiReward;
    int autoAccept;
  };
  void Show(GameMode type, float questValue, float targetValue, std::int32_t reward, const std::string& unit,
            float multiReward, int autoAcceptSeconds) override {
    shown.push_back({type, questValue, targetValue, reward, unit, multiReward, autoAcceptSeconds});
  }
  std::vector<Shown> shown;
};

class PoliceTest : public GameplayControllerTest {
 protected:
  void SetUp() override {
    GameplayControllerTest::SetUp();
    PhysicsLayers::Define();
    TrafficCars::Register();
    PoliceCars::Register();
    auto popup = std::make_unique<RecordingRewardPopup>();
    rewards = popup.get();
    Wiring<MissionRewardPopup>::Wire(std::move(popup));
  }

  // The ring's roads, the traffic with `police` police cars, the station and the player in free roam.
  void StartCity(int police) {
    const float b = 150.0f, g = TestCity::kJunctionGap;
    TestCity::Straight("S", {-b + g, 0, -b}, {b - g, 0, -b});
    TestCity::Straight("E", {b, 0, -b + g}, {b, 0, b - g});
    TestCity::Straight("N", {b - g, 0, b}, {-b + g, 0, b});
    TestCity::Straight("W", {-b, 0, b - g}, {-b, 0, -b + g});
    traffic = engine::GameObject::Create("TrafficSystem")->AddComponent<Urbix::TrafficSystem>();
    traffic->PoliceCarPrefab = engine::Resources::Load<engine::Prefab>(PoliceCars::kCarPath);
    traffic->policarCount = police;
    traffic->_maxVehiclesWithPlayer = police;
    traffic->_around = 1000;
    station = engine::GameObject::Create("PoliceStation")->AddComponent<PoliceStation>();
    BuildScene();
    ASSERT_TRUE(StepUntil(State::FreeRun));
    ASSERT_EQ(GameplayController::trafficSystem(), traffic);
    player = GameplayController::PlayerController();
    ASSERT_NE(player, nullptr);
    while (engine::Time::time() <= PoliceStation::kChaseCooldown + 1.0f) {
      Step(1, 0.1f);
      if (offers->showing) offers->Decline();
    }
    PoliceStation::state().InSightPolice.clear();
  }

  std::vector<CarSwaper*> PoliceCars() const { return engine::FindObjectsOfType<CarSwaper>(); }
  int InChaseForm() const {
    int n = 0;
    for (const CarSwaper* car : PoliceCars()) n += car->IsPoliceForm() ? 1 : 0;
    return n;
  }
  // Game seconds in frames of 1/50 s.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }

  RecordingRewardPopup* rewards = nullptr;
  Urbix::TrafficSystem* traffic = nullptr;
  PoliceStation* station = nullptr;
  PlayerControllerBase* player = nullptr;
};

}  // namespace tarmac::test
