// Ten game minutes of the default game from its first scene, as `tarmac --frames 36000` runs them:
// the first scene, the main scene and the city load in turn, the gameplay controller enters free
// roam with the player's car standing on a street while the city's traffic drives round it, and
// mission offers come on their timer, one stage's zone after another, each declined by the player
// as it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "content/CarLooks.hpp"
#include "content/scenes/CityScene.hpp"
#include "content/scenes/MainScene.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/e2e/DefaultGame.hpp"
#include "traffic/TrafficSystem.hpp"
#include "ui/missions/UIRequestMission.hpp"

namespace tarmac::test {
namespace {

constexpr int kFrames = 36000;  // ten minutes at 60 frames a second
constexpr const char* kOffer = "GameplayController.SuggestQuest: offering ";
constexpr float kFirstOfferSeconds = 15.0f;  // the offer interval of a player who has seen no ad

class FreeRoam : public DefaultGame {
 protected:
  void SetUp() override {
    DefaultGame::SetUp();
    engine::SceneManager::sceneLoaded().Add(this, [this](engine::SceneHandle scene, engine::LoadSceneMode) {
      scenes.push_back(scene.name());
    });
  }

  // The offers logged since the last call, with the game time they were seen at; each one showing
  // is declined, as a player staying in free roam does.
  void TakeOffers() {
    const auto& entries = log->entries();
    for (; seen < entries.size(); ++seen)
      if (entries[seen].message.rfind(kOffer, 0) == 0) {
        offers.push_back({engine::Time::time(), entries[seen].message.substr(std::string(kOffer).size())});
        if (UIRequestMission* dialog = UIRequestMission::instance()) dialog->DecilineQuest();
      }
  }

  struct Offer {
    float at;  // s of game time
    std::string what;
  };
  std::vector<std::string> scenes;
  std::vector<Offer> offers;
  std::size_t seen = 0;
};

TEST_F(FreeRoam, TenMinutesOfFreeRoamOfferMissionsOnTheirTimerWithTheCarOnTheRoad) {
  WriteAdFreeSave();  // no ad stops the game clock, so the offers keep its pace alone
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  float playFrom = -1.0f;
  int offRoad = 0, samples = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    Step();
    TakeOffers();
    if (playFrom < 0.0f && GameStateManager::CurrentState() == GameState::Play) playFrom = engine::Time::time();
    if (frame % 60 != 0 || playFrom < 0.0f) continue;
    PlayerControllerBase* car = Player::playerController();
    ASSERT_NE(car, nullptr) << "at frame " << frame;
    const engine::Vector3 at = car->transform()->position();
    engine::NavMeshHit road;
    ++samples;
    if (!engine::NavMesh::SamplePosition({at.x, 0.0f, at.z}, road, 1.0f, 1 << engine::NavMesh::RoadArea)) ++offRoad;
  }

  EXPECT_EQ(scenes, (std::vector<std::string>{SplashScene::kName, MainScene::kName, CityScene::kName}));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  ASSERT_NE(GameplayController::instance(), nullptr);
  EXPECT_EQ(GameplayController::instance()->currentState(), GameplayController::State::FreeRun);
  ASSERT_GT(playFrom, 0.0f) << "free roam never began";
  EXPECT_GT(samples, 500);
  EXPECT_EQ(offRoad, 0) << "the player's car left the street";
  // The city's traffic drives round the standing car: it may be touched, never wrecked or toppled.
  PlayerControllerBase* car = Player::playerController();
  EXPECT_GT(car->statistics.hp, 0) << "wrecked";
  EXPECT_GT(car->transform()->up().y, 0.99f) << "upright";
  const engine::Transform* speedLines = car->transform()->Find(CarLooks::kSpeedLinesName);
  EXPECT_TRUE(speedLines && speedLines->gameObject()->activeSelf()) << "the player's car shows its speed lines";
  Urbix::TrafficSystem* traffic = GameplayController::trafficSystem();
  ASSERT_NE(traffic, nullptr) << "the city has traffic";
  const int out = static_cast<int>(traffic->cars.size());
  EXPECT_GT(out, traffic->maxVehiclesWithPlayer() / 2) << "the city is busy";  // cars come and go every 5 s
  EXPECT_LE(out, traffic->maxVehiclesWithPlayer());
  std::cout << "[free roam] traffic cars out " << traffic->cars.size() << ", player's health " << car->statistics.hp
            << " of " << car->statistics.maxHp() << std::endl;

  // The first offer one interval into free roam, then at a steady pace, going round the stages' zones:
  // a declined offer starts the interval again.
  ASSERT_GE(offers.size(), 25u);
  EXPECT_NEAR(offers.front().at - playFrom, kFirstOfferSeconds, 0.1f);
  const float pace = offers[1].at - offers[0].at;
  EXPECT_GE(pace, kFirstOfferSeconds) << "the interval, plus the moment the offer was up";
  for (std::size_t i = 2; i < offers.size(); ++i)
    EXPECT_NEAR(offers[i].at - offers[i - 1].at, pace, 0.1f) << "offer " << i;
  for (std::size_t i = 5; i < offers.size(); ++i) EXPECT_EQ(offers[i].what, offers[i - 5].what) << "offer " << i;
  std::vector<std::string> round;
  for (std::size_t i = 0; i < 5; ++i) round.push_back(offers[i].what.substr(offers[i].what.rfind(' ') + 1));
  std::sort(round.begin(), round.end());
  EXPECT_EQ(round, (std::vector<std::string>{"stage_jumpcrash", "stage_megaramp", "stage_parking", "stage_race",
                                             "stage_trial"}));
  // The only errors: the maps of missions the content does not have yet, and the ad networks' own
  // lines: a declined offer asks for an interstitial, and no network is initialised in this run.
  for (const std::string& error : log->messages(engine::LogType::Error)) {
    const bool adNetwork = error.rfind("IRON ", 0) == 0 || error.rfind("ADMOB ", 0) == 0 || error.rfind("UMP ", 0) == 0;
    EXPECT_TRUE(adNetwork || error.find(" NOT FOUND in Resources") != std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tarmac::test
