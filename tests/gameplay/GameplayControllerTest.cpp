// The gameplay controller on a small play scene: start-up to free roam, the first-play and no-car
// paths, the state setter, timed offers over the quest zones and the return to free roam.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/MissionOfferDialog.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/gameplay/FakeGarage.hpp"
#include "tests/gameplay/GameplayFixture.hpp"

namespace tarmac::test {
namespace {

using State = GameplayController::State;

// One list collects the control, mode and state events together, so that their order across the
// three sources is compared and not just their values.
TEST_F(GameplayControllerTest, StartUpPlacesTheCarAndPlaysHalfASecondAfterReady) {
  std::vector<std::string> effects;
  Player::RegisterValueUpdateListener(PlayerStatisticsId::CONTROLID, this, [&effects](float value) {
    effects.push_back("control " + std::to_string(static_cast<int>(value)));
  });
  DataManager::StageDatas()->list.front().levels.front().mode = GameMode::Pvp;
  GameplayController::OnModeDataChanged().Add(this, [&effects](const GameplayController::ModeData& data) {
    effects.push_back(data.mode == GameMode::Pvp ? "mode data" : "other mode data");
  });
  GameplayController::OnStateChanged().Add(this, [&effects](State current, State) {
    effects.push_back("state " + std::to_string(static_cast<int>(current)));
  });
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));

  // The car gets control setting 0 before the mode data goes out, and -1 just before the last
  // state, which is FreeRun because the stepping stops there.
  EXPECT_EQ(effects, (std::vector<std::string>{"state 1", "control 0", "mode data", "control -1", "state 2"}));
  EXPECT_EQ(gameStates, (std::vector<GameState>{GameState::Ready, GameState::Play}));
  // StepUntil runs at 0.1 seconds a frame, so the delay may overshoot by about one frame.
  EXPECT_NEAR(stateTimes[1] - stateTimes[0], GameplayController::kReadyToPlaySeconds, 0.1f);
  PlayerControllerBase* car = GameplayController::PlayerController();
  ASSERT_TRUE(car);
  EXPECT_EQ(car->state(), PlayerControllerBase::PlayerState::Run);
  EXPECT_EQ(car->controlSetting(), -1);
  EXPECT_NEAR(car->transform()->position().x, kStart.x, 0.5f);
  ASSERT_TRUE(GameplayController::LevelMap());
  EXPECT_EQ(GameplayController::LevelMap()->transform()->parent(), controller->transform());
  ASSERT_TRUE(controller->questObjectsParent);
  EXPECT_EQ(controller->questObjectsParent->name(), "QuestMapHolder");
  EXPECT_EQ(DataManager::StageDatas()->currentLevel()->id, "city_1");
  EXPECT_EQ(GameplayController::Mode(), GameMode::Pvp);
  EXPECT_FLOAT_EQ(controller->timeOutFree, 15.0f);  // the built-in interval for a player who saw no ad
}

// Both failures end the same way: free roam is reached with a null map and the car stands at the
// built-in city start. Only the log line tells them apart.
TEST_F(GameplayControllerTest, AMissingOrWronglyRootedMapLeavesFreeRoamWithoutAMap) {
  engine::Resources::RegisterPrefab("rootless", [](engine::Transform* parent) { return engine::GameObject::Create("NoMap", parent); });
  for (bool rooted : {true, false}) {
    // With rooted true the prefab loads but its root carries no LevelMap; with false no prefab has
    // that id.
    DataManager::StageDatas()->list.front().levels.front().id = rooted ? "rootless" : "nowhere";
    BuildScene();
    ASSERT_TRUE(StepUntil(State::FreeRun)) << rooted;
    EXPECT_FALSE(GameplayController::LevelMap());
    EXPECT_NEAR(GameplayController::PlayerController()->transform()->position().z, GameplayController::cityStartPosition.z, 1.0f);
    EXPECT_EQ(Lines(rooted ? "has no LevelMap at its root" : "no map template \"nowhere\""), 1);
    DestroyScene();
  }
}

TEST_F(GameplayControllerTest, AFirstPlayWithAConfiguredMissionGoesStraightToIt) {
  RegisterQuestMap("desert_1", {{20.0f, 0.05f, 0.0f}});
  DataManager::GameConfig()->set_FTUE_Level("desert_1");
  for (Stage& stage : DataManager::StageDatas()->list)  // as the app flow does when it starts
    for (StageLevel& level : stage.levels) level.stageParent = stage.id;
  BuildScene();
  // Ten frames make one second, past the half-second delay between Ready and Play, so a free-roam
  // start would have shown in gameStates by now.
  for (int i = 0; i < 10; ++i) Step(1, 0.1f);
  EXPECT_EQ(controller->currentState(), State::AcceptQuest);
  EXPECT_TRUE(gameStates.empty());  // neither Ready nor Play from start-up: the preparation runs
  EXPECT_EQ(DataManager::StageDatas()->currentLevel()->id, "desert_1");
  EXPECT_TRUE(GameplayController::PlayerController()->questController()->IsDoingQuest());
}

// Each case breaks one condition: the first names a level that no stage has, on a first play; the
// second names a known level after three plays.
TEST_F(GameplayControllerTest, AFirstMissionThatIsNotThereOrNotAFirstPlayGivesFreeRoam) {
  struct Case {
    const char* level;
    int totalPlay;
  };
  for (Case c : {Case{"nowhere", 0}, Case{"desert_1", 3}}) {
    RegisterMap("desert_1");
    DataManager::GameConfig()->set_FTUE_Level(c.level);
    DataManager::UserData()->set_totalPlay(c.totalPlay);
    BuildScene();
    EXPECT_TRUE(StepUntil(State::FreeRun)) << c.level;
    EXPECT_EQ(DataManager::StageDatas()->currentLevel()->id, "city_1");
    DestroyScene();
  }
}

// The controller stays in Init and no game state is raised until the choice callback runs.
TEST_F(GameplayControllerTest, WithoutACarTheFirstVehicleChoiceOpensAndLeadsToInit) {
  auto garage = std::make_unique<FakeGarage>();
  FakeGarage& screens = *garage;
  Wiring<GarageScreens>::Wire(std::move(garage));
  GameSettings::Set(SettingsKeys::FTUE_CHARACTER_SELECT, 1);
  DataManager::VehicleDatas()->list.clear();
  BuildScene();
  for (int i = 0; i < 30; ++i) Step(1, 0.1f);
  EXPECT_EQ(controller->currentState(), State::Init);
  EXPECT_TRUE(gameStates.empty());
  EXPECT_EQ(GameSettings::Get(SettingsKeys::FTUE_CHARACTER_SELECT), 0);
  ASSERT_TRUE(screens.choice);
  screens.choice();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);
}

TEST_F(GameplayControllerTest, TheStateSetterRaisesBeforeTheReactionAndIgnoresTheSameState) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  PlayerControllerBase* car = GameplayController::PlayerController();
  // Differs from the full interval of 15, so the value seen in the event tells whether the reset
  // had already run.
  controller->timeOutFree = 2.0f;
  std::vector<float> timerAtEvent;
  GameplayController::OnStateChanged().Add(this, [&](State current, State last) {
    EXPECT_EQ(last, State::FreeRun);
    timerAtEvent.push_back(controller->timeOutFree);
    EXPECT_EQ(current, State::AcceptQuest);
  });
  GameplayController::SetState(State::AcceptQuest);
  // A repeat that got through would report AcceptQuest as the last state and add a second timer
  // entry.
  GameplayController::SetState(State::AcceptQuest);
  EXPECT_EQ(timerAtEvent, std::vector<float>{2.0f});  // raised once, before the count-down reset
  EXPECT_FLOAT_EQ(controller->timeOutFree, 15.0f);
  EXPECT_EQ(car->controlSetting(), 0);
  EXPECT_EQ(controller->lastState, State::FreeRun);
}

// The base is timePlayToShowAd when byAds is set and questMission otherwise. It is multiplied by
// one plus the ads seen, counted up to two: a base of 15 gives 30 after one ad and 15 * 3 = 45
// after three, and a base of 30 gives 90 after three. The last case shows the floor: a base of -40
// comes out as 5.
TEST_F(GameplayControllerTest, TheOfferIntervalGrowsWithTheAdsSeenUpToTwo) {
  struct Case {
    bool byAds;
    int adsSeen;
    float questMission;
    float timePlayToShowAd;
    float interval;
  };
  GameConfig& config = *DataManager::GameConfig();
  UserData& user = *DataManager::UserData();
  for (Case c : {Case{true, 0, 90.0f, 15.0f, 15.0f}, Case{true, 1, 90.0f, 15.0f, 30.0f},
                 Case{true, 3, 90.0f, 15.0f, 45.0f}, Case{false, 3, 30.0f, 15.0f, 90.0f},
                 Case{false, 0, 30.5f, 15.0f, 30.5f}, Case{true, 0, 90.0f, -40.0f, 5.0f}}) {
    config.set_questMissionByTimeShowAds(c.byAds);
    config.set_questMission(c.questMission);
    config.set_timePlayToShowAd(c.timePlayToShowAd);
    user.set_adInterstitial(c.adsSeen);
    user.set_adRewarded(0);
    EXPECT_FLOAT_EQ(GameplayController::OfferInterval(), c.interval) << c.byAds << " " << c.adsSeen << " " << c.questMission;
  }
}

TEST_F(GameplayControllerTest, OffersGoToTheZonesInTurnAcrossOffersAndScenes) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  // Read back from the racing manager, so the test does not depend on the zones keeping the order
  // in which they were built.
  std::vector<std::string> order = ZoneOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(Offers(4), (std::vector<std::string>{order[0], order[1], order[2], order[0]}));
  EXPECT_EQ(offers->autoAccept, GameplayController::kOfferAutoAcceptSeconds);

  DestroyScene();
  // Four offers over three zones wrapped once and left the index at 1. That is in range for two
  // zones too, so the first offer here goes to the second zone, where a fresh index would start at
  // the first.
  BuildScene({"city", "desert"});
  ASSERT_TRUE(StepUntil(State::FreeRun));
  order = ZoneOrder();
  EXPECT_EQ(Offers(2), (std::vector<std::string>{order[1], order[0]}));  // the index carried over
}

TEST_F(GameplayControllerTest, AnIndexBeyondTheScenesZonesWraps) {
  GameplayController::set_currentDatasIndex(7);
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  // With three zones the index 7 wraps to 7 % 3 = 1, the second zone.
  EXPECT_EQ(Offers(1), std::vector<std::string>{ZoneOrder()[1]});
}

TEST_F(GameplayControllerTest, AZoneWithoutAQuestIsPassedOverInTheNextFrame) {
  BuildScene({"empty", "city"});
  ASSERT_TRUE(StepUntil(State::FreeRun));
  // The turn is given to the empty zone wherever the racing manager put it, so that the miss comes
  // first.
  const int emptyAt = ZoneOrder()[0] == "empty" ? 0 : 1;
  GameplayController::set_currentDatasIndex(emptyAt);
  controller->timeOutFree = 0.0f;
  Step();
  EXPECT_TRUE(offers->offered.empty());
  EXPECT_EQ(Lines("GameplayController.SuggestQuest: Quest not found!"), 1);
  // The next zone is tried one frame later, with no new count-down in between.
  Step();
  EXPECT_EQ(offers->offered, std::vector<std::string>{"city"});
}

TEST_F(GameplayControllerTest, WithNoZoneHoldingAQuestTheMissIsLoggedOncePerRound) {
  BuildScene({"empty", "empty"});
  ASSERT_TRUE(StepUntil(State::FreeRun));
  controller->timeOutFree = 0.0f;
  // Five frames are more than the two zones need, so a search that went on after a full round
  // would log again or leave the timer near zero.
  Step(5);
  EXPECT_EQ(Lines("Quest not found!"), 1);
  EXPECT_GT(controller->timeOutFree, 10.0f);  // the count-down started again
  EXPECT_TRUE(offers->offered.empty());
}

TEST_F(GameplayControllerTest, TheCountDownPausesDuringAChaseAndWhileTheRewardPopupShows) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  PlayerControllerBase* car = GameplayController::PlayerController();
  controller->timeOutFree = 3.0f;
  car->isChased = true;
  // One second passes during the chase without touching the timer; the same second afterwards
  // takes it from 3 to 2.
  Step(10, 0.1f);
  EXPECT_FLOAT_EQ(controller->timeOutFree, 3.0f);
  car->isChased = false;
  Step(10, 0.1f);
  EXPECT_NEAR(controller->timeOutFree, 2.0f, 0.01f);

  offers->rewardShowing = true;
  const int index = GameplayController::currentDatasIndex();
  // The offer is already due, yet it is held back while the popup shows and comes in the first
  // frame after it closes.
  controller->timeOutFree = 0.0f;
  Step(5);
  EXPECT_TRUE(offers->offered.empty());
  EXPECT_EQ(GameplayController::currentDatasIndex(), index);  // no zone lost its turn
  offers->rewardShowing = false;
  Step();
  EXPECT_EQ(offers->offered.size(), 1u);
}

TEST_F(GameplayControllerTest, DecliningRestartsTheCountDownAndLeavingFreeRoamHidesTheOffer) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  controller->timeOutFree = 0.0f;
  Step();
  ASSERT_TRUE(offers->showing);
  offers->Decline();
  // The decline callback itself restarts the count-down, so the value is exact with no frame in
  // between.
  EXPECT_FLOAT_EQ(controller->timeOutFree, 15.0f);
  controller->timeOutFree = 0.0f;
  Step();
  ASSERT_TRUE(offers->showing);
  GameplayController::SetState(State::DoingQuest);
  Step();
  EXPECT_FALSE(offers->showing);
  // Declining closes the fake dialog without counting a hide, so the single hide comes from
  // leaving free roam.
  EXPECT_EQ(offers->hides, 1);
}

TEST_F(GameplayControllerTest, MissionFinishClearsTheMissionAndReturnsToFreeRoam) {
  // The two passes differ only in the teleport: with true the car's teleport count drops by one,
  // with false it stays.
  for (bool teleport : {false, true}) {
    BuildScene();
    ASSERT_TRUE(StepUntil(State::FreeRun));
    PlayerControllerBase* car = GameplayController::PlayerController();
    // A Ref turns false once its object is destroyed, which is how the bot and the mission object
    // are checked after the finish.
    engine::Ref<PlayerControllerBase> bot(Car(nullptr, true));
    Step();
    ASSERT_TRUE(RaceRegistry::Contains(bot.get()));
    engine::Ref<engine::GameObject> missionObject(engine::GameObject::Create("Mission", controller->questObjectsParent.get()));
    // The zones are switched off and the current stage is moved to the last one, so that the
    // finish has to restore both.
    RacingManager::ActiveQuestZones(false);
    DataManager::StageDatas()->set_current(&DataManager::StageDatas()->list.back());
    GameplayController::SetState(State::MissionCompleted);
    const int teleports = car->statistics.teleportCount();

    GameplayController::MissionFinish(teleport);
    Step();
    EXPECT_FALSE(bot);
    EXPECT_FALSE(missionObject);
    EXPECT_TRUE(racing->questZones.front()->gameObject()->activeSelf());
    EXPECT_EQ(car->statistics.teleportCount(), teleports - (teleport ? 1 : 0)) << teleport;
    EXPECT_EQ(DataManager::StageDatas()->current(), &DataManager::StageDatas()->list.front());
    EXPECT_EQ(controller->currentState(), State::FreeRun);
    DestroyScene();
  }
}

TEST_F(GameplayControllerTest, PlayAfterAResultReturnsToFreeRoamWithOffersRunning) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  for (State result : {State::MissionCompleted, State::MissionFailed}) {
    GameplayController::SetState(result);
    // Switched off before play resumes, so that the active zone below shows that the return
    // switches them on again.
    RacingManager::ActiveQuestZones(false);
    GameStateManager::Complete();
    GameStateManager::Next();
    GameStateManager::Play();
    EXPECT_EQ(controller->currentState(), State::FreeRun);
    EXPECT_TRUE(racing->questZones.front()->gameObject()->activeSelf());
    EXPECT_EQ(GameplayController::PlayerController()->state(), PlayerControllerBase::PlayerState::Run);
  }
  // An offer can come only if the count-down runs again. Offers steps up to 2000 frames of 0.1
  // seconds, well over the 15-second interval.
  EXPECT_FALSE(Offers(1).empty());
}

TEST_F(GameplayControllerTest, DestroyingTheControllerDropsTheMissionAndTheMap) {
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  engine::Ref<LevelMap> map(GameplayController::LevelMap());
  // Set and read without an instance, so the pointer could outlive the controller unless its
  // destruction clears it.
  GameplayController::set_currentMainQuest(&DataManager::StageDatas()->list.front().levels.front());
  engine::Destroy(controller->gameObject());
  Step();
  EXPECT_EQ(GameplayController::instance(), nullptr);
  EXPECT_EQ(GameplayController::currentMainQuest(), nullptr);
  EXPECT_FALSE(map);
}

// The car completes only when the mode is Destroy or JumpDistance and the target is of the
// matching kind, Destroy or Fly, and passes. The targets here are given no values, so the optional
// flag decides whether they pass.
TEST_F(GameplayControllerTest, ACarOutOfTeleportsCompletesOnlyOnAPassingDestroyOrFlyTarget) {
  using Kind = GameplayController::LevelTargetType;
  using CarState = PlayerControllerBase::PlayerState;
  struct Case {
    GameMode mode;
    Kind kind;
    bool optional;
    CarState verdict;
  };
  const Case cases[] = {
      {GameMode::Destroy, Kind::Destroy, true, CarState::Complete},
      {GameMode::Destroy, Kind::Destroy, false, CarState::Failed},  // missed and required
      {GameMode::JumpDistance, Kind::Fly, true, CarState::Complete},
      {GameMode::JumpDistance, Kind::Destroy, true, CarState::Failed},  // no target of its kind
      {GameMode::Free, Kind::Destroy, true, CarState::Failed},
  };
  BuildScene();
  ASSERT_TRUE(StepUntil(State::FreeRun));
  PlayerControllerBase* car = GameplayController::PlayerController();
  ASSERT_TRUE(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    controller->mode.mode = c.mode;
    controller->mode.targets.assign(1, {});
    controller->mode.targets[0].set_target(c.kind);
    controller->mode.targets[0].optional = c.optional;
    // Each verdict leaves the car in Complete or Failed, so it is put back to Run before the next
    // check.
    car->set_state(CarState::Run);
    GameplayController::CheckResultFailed();
    EXPECT_EQ(car->state(), c.verdict);
  }
}


}  // namespace
}  // namespace tarmac::test
