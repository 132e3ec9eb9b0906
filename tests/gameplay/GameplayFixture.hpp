#pragma once
// A small play scene for the gameplay controller: a loaded game with four stages ("empty" has no
// level), the free-roam map "city_1", the vehicle templates, recording offers, and a scene built on
// demand (the player slot, a racing manager with a quest zone per given stage, the controller).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "cars/RaceRegistry.hpp"
#include "cars/WayPointContainer.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/MissionOfferDialog.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/gameplay/FakeGarage.hpp"

namespace tarmac::test {

// Quests that every mode may register, entering AcceptQuest as the quest controller does.
struct AcceptingQuests : FakeQuests {
  bool Register(StageLevel& level) override {
    FakeQuests::Register(level);
    GameplayController::SetState(GameplayController::State::AcceptQuest);
    return true;
  }
  void set_activeQuests(std::vector<StageLevel*> active) override { doing = !active.empty(); }
  // Quitting ends in QuitMission, as the quest controller does.
  void SkipMission() override {
    FakeQuests::SkipMission();
    GameplayController::SetState(GameplayController::State::QuitMission);
  }
};

// Records the offers by stage id; the test declines or hides them.
class FakeOffers : public MissionOfferDialog {
 public:
  bool isShow() override { return showing; }
  bool RewardShowing() override { return rewardShowing; }
  void Request(QuestZone& zone, Action, Action onDecline, int autoAcceptSeconds) override {
    offered.push_back(zone.stageID);
    autoAccept = autoAcceptSeconds;
    decline = std::move(onDecline);
    showing = true;
  }
  void Hide() override {
    ++hides;
    showing = false;
  }
  void Decline() {
    showing = false;
    if (decline) decline();
  }

  std::vector<std::string> offered;
  int autoAccept = 0;
  bool showing = false;
  bool rewardShowing = false;
  int hides = 0;
  Action decline;
};

// A loaded game with four stages ("empty" has no level), the free-roam map "city_1" (one start
// point, one reset point), the vehicle templates, and a play scene built on demand: the player
// slot, a racing manager with a quest zone per given stage, and the controller.
class GameplayControllerTest : public HubTest {
 protected:
  using State = GameplayController::State;
  static constexpr engine::Vector3 kStart{5.0f, 0.05f, 0.0f};

  void SetUp() override {
    HubTest::SetUp();
    CreateMachine();
    DataManager* hub = CreateHub();
    hub->stageDatas = Stages({{"city", {"city_1", "city_2"}}, {"desert", {"desert_1"}}, {"coast", {"coast_1"}}, {"empty", {}}});
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 400.0f});
    RegisterMap("city_1");
    for (const char* id : {"car_a", "car_b"})
      engine::Resources::RegisterPrefab(std::string("Vehicles/") + id, [](engine::Transform* parent) {
        return Car(parent, false)->gameObject();
      });
    auto offers = std::make_unique<FakeOffers>();
    this->offers = offers.get();
    Wiring<MissionOfferDialog>::Wire(std::move(offers));
    GameStateManager::OnGameStateChanged().Add(this, [this](GameState current, GameState, const GameStateData&) {
      gameStates.push_back(current);
      stateTimes.push_back(engine::Time::time());
    });
  }

  static PlayerControllerBase* Car(engine::Transform* parent, bool bot) {
    vehicle::CarController* built = vehicle::BuildCar({}, {}, engine::Quaternion::identity(), parent);
    engine::GameObject* root = built->gameObject();
    root->AddComponent<FakeDeco>();
    root->AddComponent<AcceptingQuests>();
    PlayerControllerBase* driver = root->AddComponent<PlayerControllerBase>();
    if (bot) driver->set_isBot(true);
    return driver;
  }

  static void RegisterMap(const std::string& id) { engine::Resources::RegisterPrefab(id, &BuildFreeRoamMap); }

  // A free-roam map: one start point, one reset point.
  static engine::GameObject* BuildFreeRoamMap(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("FreeCity", parent);
    LevelMap* map = root->AddComponent<LevelMap>();
    engine::GameObject* start = engine::GameObject::Create("Start", root->transform());
    start->transform()->set_position(kStart);
    map->startPositions.push_back(start->transform());
    map->resetPoints.push_back(engine::GameObject::Create("Reset", root->transform())->transform());
    return root;
  }

  static void RegisterQuestMap(const std::string& id, std::vector<engine::Vector3> starts) {
    engine::Resources::RegisterPrefab(id, [starts](engine::Transform* parent) { return BuildQuestMap(parent, starts); });
  }

  // A mission map: the start points and a straight route of two points along +X from the first
  // start point (or the origin).
  static engine::GameObject* BuildQuestMap(engine::Transform* parent, const std::vector<engine::Vector3>& starts) {
    engine::GameObject* root = engine::GameObject::Create("Mission", parent);
    QuestMap* map = root->AddComponent<QuestMap>();
    for (const engine::Vector3& at : starts) {
      engine::GameObject* start = engine::GameObject::Create("Start", root->transform());
      start->transform()->set_position(at);
      map->startPositions.push_back(start->transform());
    }
    WayPointContainer* route = engine::GameObject::Create("Route", root->transform())->AddComponent<WayPointContainer>();
    const engine::Vector3 from = starts.empty() ? engine::Vector3::zero() : starts.front();
    for (float x : {0.0f, 60.0f}) {
      engine::GameObject* point = engine::GameObject::Create("Point", route->transform());
      point->transform()->set_position(from + engine::Vector3{x, 0.0f, 0.0f});
      route->points.push_back(point->transform());
    }
    map->WayPoint = route;
    return root;
  }

  // The play scene; the controller starts in the next frame.
  void BuildScene(const std::vector<std::string>& zoneStages = {"city", "desert", "coast"}) {
    slot = engine::GameObject::Create("Player")->AddComponent<Player>();
    racing = engine::GameObject::Create("RacingManager")->AddComponent<RacingManager>();
    for (const std::string& stage : zoneStages) {
      QuestZone* zone = engine::GameObject::Create("Zone " + stage, racing->transform())->AddComponent<QuestZone>();
      zone->stageID = stage;
      racing->questZones.push_back(zone);
    }
    controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
  }

  void DestroyScene() {
    if (slot) engine::Destroy(slot->gameObject());
    if (racing) engine::Destroy(racing->gameObject());
    if (controller) engine::Destroy(controller->gameObject());
    Step();
  }

  bool StepUntil(State state, int frames = 100) {
    for (int i = 0; i < frames && controller->currentState() != state; ++i) Step(1, 0.1f);
    return controller->currentState() == state;
  }

  // Steps until `count` offers more have come, declining each at once.
  std::vector<std::string> Offers(std::size_t count) {
    const std::size_t first = offers->offered.size();
    for (int i = 0; i < 2000 && offers->offered.size() < first + count; ++i) {
      Step(1, 0.1f);
      if (offers->showing) offers->Decline();
    }
    return {offers->offered.begin() + static_cast<std::ptrdiff_t>(first), offers->offered.end()};
  }

  std::vector<std::string> ZoneOrder() const {
    std::vector<std::string> order;
    for (const engine::Ref<QuestZone>& zone : racing->questZonesWithData) order.push_back(zone->stageID);
    return order;
  }

  int Lines(const std::string& part) const {
    const std::vector<std::string> lines = log->messages();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }

  FakeOffers* offers = nullptr;
  engine::Ref<Player> slot;
  engine::Ref<RacingManager> racing;
  engine::Ref<GameplayController> controller;
  std::vector<GameState> gameStates;
  std::vector<float> stateTimes;
};

}  // namespace tarmac::test
