#pragma once
// The app interface over a free-roam play scene (MissionPopupTest) with the app flow's turn from
// Next to Play, and the end screen's ads recorded: each interstitial as "placement/item" (with
// "/forced"), each rectangle request as "show x,y" or "hide". A mission of "desert" on a test mission
// map is accepted through the offer popup and ended with the result the quest controller hands over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/UserData.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/gameplay/GameplayFixture.hpp"
#include "tests/support/EndScreens.hpp"
#include "tests/ui/missions/MissionPopupFixture.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "ui/results/EndScreenAds.hpp"
#include "ui/results/UIEndGame.hpp"
#include "ui/results/UIResult.hpp"
#include "ui/results/UIReward.hpp"

namespace tarmac::test {

struct EndAdLog {
  std::vector<std::string> interstitials;
  std::vector<std::string> mrec;
  std::function<void(EndScreenAds::Outcome, bool)> result;  // the last interstitial's
  bool mrecEnabled = true;
  EndScreenAds::BannerSpot banner = EndScreenAds::BannerSpot::BottomCenter;
};

struct LoggedEndScreenAds : EndScreenAds {
  explicit LoggedEndScreenAds(EndAdLog& log) : log(log) {}
  void ShowInterstitial(std::function<void(Outcome, bool)> onResult, const std::string& placementName,
                        const std::string& itemName, bool forceToShow) override {
    log.interstitials.push_back(placementName + "/" + itemName + (forceToShow ? "/forced" : ""));
    log.result = std::move(onResult);
  }
  bool MrecEnabled() override { return log.mrecEnabled; }
  BannerSpot Banner() override { return log.banner; }
  void ShowMrecLeftCenter(int x, int y) override {
    log.mrec.push_back("show " + std::to_string(x) + "," + std::to_string(y));
  }
  void HideMrec() override { log.mrec.push_back("hide"); }
  EndAdLog& log;
};

// The gameplay tests' mission map: a start point and a straight route.
struct MissionMaps : GameplayControllerTest {
  using GameplayControllerTest::BuildQuestMap;
};

class EndScreenTest : public MissionPopupTest {
 protected:
  void SetUp() override {
    MissionPopupTest::SetUp();
    engine::Resources::RegisterPrefab("desert_1", [](engine::Transform* parent) {
      return MissionMaps::BuildQuestMap(parent, {engine::Vector3{0.0f, 0.5f, 0.0f}});
    });
    Wiring<EndScreenAds>::Wire(std::make_unique<LoggedEndScreenAds>(endAds));
    // The app flow's turn from Next to Play (GameManager, whose start would reload the catalogues).
    GameStateManager::OnGameStateChanged().Add(controller.get(), [](GameState current, GameState, const GameStateData&) {
      if (current == GameState::Next) GameStateManager::Play();
    });
    SetPlays(5);
  }

  static void SetPlays(std::int64_t plays) { DataManager::UserData()->set_totalPlay(plays); }
  static UserData& User() { return *DataManager::UserData(); }

  // Accepts the offer of "desert" and plays until its mission runs.
  void StartMission() {
    UIRequestMission::Request(*zone, {}, {}, 30);
    Run(0.5f);
    engine::ui::UiDriver::Click("PopupRequestMission/ButtonAccept");
    Run(3.0f);
    ASSERT_EQ(GameplayController::currentMainQuest(), zone->CurrentLevel());
  }

  // The quest controller's verdict, then the 2 s until the app enters the result state.
  void EndMission(bool complete, int rank = 0, int reward = 100, int bonus = 0, const std::string& title = "Desert rally") {
    GameplayController::MissionResult(GameMode::Time, title, rank, reward, bonus, complete);
    Run(GameplayController::delayCompleted + 0.1f);
    ASSERT_EQ(GameStateManager::CurrentState(), complete ? GameState::Complete : GameState::GameOver);
  }

  void PressThrough(EndScreenExit exit = EndScreenExit::Next) {
    PressThroughEndScreens([this](float seconds) { Run(seconds); }, exit);
  }

  static bool Visible(const std::string& path) { return engine::ui::UiDriver::IsVisible(path); }
  static std::string Text(const std::string& path) { return engine::ui::UiDriver::ReadText(path); }

  EndAdLog endAds;
};

}  // namespace tarmac::test
