#pragma once
// A default mission played from the first scene as a player plays it: the game boots into free
// roam, the stage's offer is taken in the offer dialog, the preparation runs, and then the test
// drives the player's car through its touch controls (the vehicle's input record, through the real
// physics) until the result is announced. The announced result (the data object of GameState
// Complete or GameOver) is kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "content/autoplay/PathPilot.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/MissionOfferDialog.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"
#include "tests/e2e/DefaultGame.hpp"
#include "tests/support/EndScreens.hpp"

namespace tarmac::test {

using autoplay::PathPilot;

class MissionRun : public DefaultGame {
 protected:
  static constexpr int kPrepareFrames = 60 * 20;  // an accepted offer to the race under way

  void SetUp() override {
    DefaultGame::SetUp();
    GameStateManager::OnGameStateChanged().Add(this, [this](GameState current, GameState, const GameStateData& data) {
      if (current != GameState::Complete && current != GameState::GameOver) return;
      announced = current;
      if (const auto* result = data.As<GameplayController::MissionResultData>()) this->result = *result;
    });
  }
  void TearDown() override { GameStateManager::OnGameStateChanged().Remove(this); }

  // Boots into free roam, takes the offer of `stageId` in the offer dialog and waits until the
  // mission runs with the player's car at its start.
  void StartMission(const std::string& stageId) {
    BootIntoFreeRoam();
    if (HasFatalFailure()) return;
    GameplayController* controller = GameplayController::instance();
    ASSERT_TRUE(controller && controller->racingManager);
    QuestZone* zone = nullptr;
    for (const engine::Ref<QuestZone>& each : controller->racingManager->questZonesWithData)
      if (each && each->stageID == stageId) zone = each.get();
    ASSERT_NE(zone, nullptr) << "no zone offers " << stageId;
    MissionOfferDialog* dialog = Wiring<MissionOfferDialog>::Get();
    ASSERT_NE(dialog, nullptr);
    dialog->Request(*zone, nullptr, nullptr, 0);  // the offer is taken at once
    ASSERT_TRUE(FramesUntil(kPrepareFrames, [] {
      return GameStateManager::CurrentState() == GameState::Play &&
             GameplayController::state() == GameplayController::State::DoingQuest;
    })) << "the mission never started";
    car = Player::playerController();
    ASSERT_NE(car, nullptr);
  }

  // Drives with `pilot` until the result is announced or `seconds` of game time have passed; the
  // car keeps braking once the pilot is through.
  void DriveToResult(PathPilot& pilot, float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && !announced; ++i) {
      if (PlayerControllerBase* driven = Player::playerController()) pilot.Drive(*driven);
      Step();
    }
  }

  // The mission ended in success and was announced with first place, the level's full reward
  // (GameConfig's reward level) and a time bonus.
  void ExpectFirstPlace(GameMode mode, const std::string& title) {
    ASSERT_EQ(announced, GameState::Complete);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->questType, mode);
    EXPECT_EQ(result->questTitle, title);
    EXPECT_EQ(result->rank, 0);
    EXPECT_EQ(result->reward, DataManager::GameConfig()->rewardLevel());
    EXPECT_GT(result->bonus, 0) << "time was left";
  }

  // Presses through the end screens with Next as a player would, back to free roam; the reward is
  // in the wallet and in the save.
  void NextBackToFreeRoam() {
    ASSERT_TRUE(result);
    const int soft = DataManager::UserData()->totalSoftCurrency();
    ASSERT_NO_THROW(PressThroughEndScreens([this](float seconds) { Step(static_cast<int>(seconds * 60.0f)); }));
    ASSERT_TRUE(FramesUntil(60 * 5, [] { return InFreeRoam(); })) << "Next did not return to free roam";
    const int earned = DataManager::UserData()->totalSoftCurrency() - soft;
    EXPECT_GE(earned, result->reward) << "the result's reward reached the wallet";
    ASSERT_TRUE(DataManager::Save());
    const std::optional<GameData> saved = ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userData.totalSoftCurrency(), DataManager::UserData()->totalSoftCurrency());
  }

  std::optional<GameState> announced;
  std::optional<GameplayController::MissionResultData> result;
};

}  // namespace tarmac::test
