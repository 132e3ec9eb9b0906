#pragma once
// The app interface over a free-roam play scene: a loaded hub with the stages "city" (the free-roam
// level city_1 and city_2) and "desert" (desert_1, whose map exists), the player's car with a quest
// controller that counts and may refuse registrations, a quest zone of "desert", and a controller
// in FreeRun during Play. The ads the popups ask for are recorded, and each can be answered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "content/interface/AppInterface.hpp"
#include "data/Stage.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/AppFlowAds.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "ui/missions/RewardedVideo.hpp"

namespace tarmac::test {

struct CountingQuests : FakeQuests {
  bool refuse = false;
  int registered = 0;
  bool Register(StageLevel& level) override {
    if (refuse) return false;
    ++registered;
    return FakeQuests::Register(level);
  }
};

// Every ad request, as "placement/item"; the last request's answer is at hand.
struct AdLog {
  std::vector<std::string> interstitials, videos;
  std::function<void()> rewardedShow;                       // the last interstitial served by a rewarded format
  std::function<void(RewardedVideo::Outcome)> videoResult;  // the last video's result
};

struct LoggedInterstitials : AppFlowAds {
  explicit LoggedInterstitials(AdLog& log) : log(log) {}
  bool SplashIsShowing() override { return false; }
  void ShowInterstitial(std::function<void()> onRewardedShow, const std::string& placementName,
                        const std::string& itemName, bool forceToShow) override {
    log.interstitials.push_back(placementName + "/" + itemName + (forceToShow ? "/forced" : ""));
    log.rewardedShow = std::move(onRewardedShow);
  }
  AdLog& log;
};

struct LoggedVideos : RewardedVideo {
  explicit LoggedVideos(AdLog& log) : log(log) {}
  void Show(std::function<void(Outcome)> onResult, const std::string& placementName,
            const std::string& itemName) override {
    log.videos.push_back(placementName + "/" + itemName);
    log.videoResult = std::move(onResult);
  }
  AdLog& log;
};

class MissionPopupTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    CreateMachine();
    DataManager* hub = CreateHub();
    hub->stageDatas = Stages({{"city", {"city_1", "city_2"}}, {"desert", {"desert_1"}}});
    hub->stageDatas->list[1].description = "Desert rally";
    for (Stage& stage : hub->stageDatas->list)  // as the app flow does
      for (StageLevel& level : stage.levels) level.stageParent = stage.id;
    AppInterface::Build();
    Step();
    for (const char* map : {"city_1", "desert_1"})
      engine::Resources::RegisterPrefab(map, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Map", parent);
        LevelMap* level = root->AddComponent<LevelMap>();
        level->startPositions.push_back(engine::GameObject::Create("Start", root->transform())->transform());
        return root;
      });
    engine::Resources::RegisterPrefab("Vehicles/car_a", [this](engine::Transform* parent) {
      vehicle::CarController* built = vehicle::BuildCar({}, {}, engine::Quaternion::identity(), parent);
      built->gameObject()->AddComponent<FakeDeco>();
      quests = built->gameObject()->AddComponent<CountingQuests>();
      return built->gameObject()->AddComponent<PlayerControllerBase>()->gameObject();
    });
    Wiring<AppFlowAds>::Wire(std::make_unique<LoggedInterstitials>(ads));
    Wiring<RewardedVideo>::Wire(std::make_unique<LoggedVideos>(ads));
    engine::GameObject::Create("Player")->AddComponent<Player>();
    RacingManager* racing = engine::GameObject::Create("RacingManager")->AddComponent<RacingManager>();
    zone = engine::GameObject::Create("Zone desert", racing->transform())->AddComponent<QuestZone>();
    zone->stageID = "desert";
    racing->questZones.push_back(zone.get());
    controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    for (int i = 0; i < 100 && GameStateManager::CurrentState() != GameState::Play; ++i) Step(1, 0.1f);
    ASSERT_EQ(GameplayController::state(), GameplayController::State::FreeRun);
    ASSERT_TRUE(zone->CurrentLevel());
  }

  // Real seconds at 30 frames a second.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 30.0f + 0.5f); i < n; ++i) Step(1, 1.0f / 30.0f);
  }
  int Soft() const { return DataManager::UserData()->totalSoftCurrency(); }

  AdLog ads;
  CountingQuests* quests = nullptr;
  engine::Ref<QuestZone> zone;
  engine::Ref<GameplayController> controller;
};

}  // namespace tarmac::test
