// The quest controller on a real car: registration and its time-outs, the parking hit counter, the
// end announcements and their evaluation, and skipping a mission.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "engine/physics/Collision.hpp"
#include "gameplay/CheckpointList.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/QuestHud.hpp"
#include "gameplay/QuestMap.hpp"
#include "tests/gameplay/FakeQuestHud.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/gameplay/QuestLevel.hpp"

namespace tarmac::test {
namespace {

// Evaluates the five modes that end with a result by recording them; the quest stays listed, so a
// second subscription would show as a second evaluation.
struct RecordingQuests : QuestController {
  std::vector<std::pair<std::string, bool>> evaluated;  // (quest id, success)
  // The answer decides what Register accepts: for a mode that gives nullptr here, it returns
  // false. The cast turns a member of this class into the base's member pointer type, which is
  // valid as long as it is called on a RecordingQuests.
  Evaluation FindEvaluation(GameMode type) const override {
    switch (type) {
      case GameMode::Trial:
      case GameMode::Megaramp:
      case GameMode::Parking:
      case GameMode::JumpCrash:
      case GameMode::Pvp:
        return static_cast<Evaluation>(&RecordingQuests::Record);
      default:
        return nullptr;
    }
  }
  void Record(StageLevel& quest, bool success) { evaluated.emplace_back(quest.id, success); }
};

// Puts a recording quest controller on a real car and plays a mission's events against it:
// registered levels, body hits, game-state announcements and passing time. Results are read from
// the recorder's list, the driver's statistics, the fake HUD and the global game state. The HUD
// and the GameplayController exist before the car is made, and the recorder takes the quest
// controller's place before driver->Init() runs.
class QuestControllerTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto fake = std::make_unique<FakeHud>();
    hud = fake.get();
    Wiring<QuestHud>::Wire(std::move(fake));
    gameplay = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    MakeCar();
    // The recording controller stands in for the fake one.
    recorder = driver->gameObject()->AddComponent<RecordingQuests>();
    driver->set_questController(recorder);
    driver->Init();
  }

  StageLevel& Level(GameMode mode, std::vector<int> targets = {1}) { return QuestLevel(mode, std::move(targets)); }

  // A collision of the car's body as the vehicle package reports it.
  void Hit() { car->onCollision.Invoke(car, engine::Collision{}); }

  bool Logged(std::string_view part) const {
    for (const std::string& line : log->messages())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  FakeHud* hud = nullptr;
  GameplayController* gameplay = nullptr;
  RecordingQuests* recorder = nullptr;
};

TEST_F(QuestControllerTest, RegisterGivesEachPlayableModeTheConfiguredTimeOutAndParkingItsHitLimit) {
  struct Case {
    GameMode mode;
    float storedTimeOut;
    float timeOut;
    bool counting;
  };
  // Stored time-outs of 45, 60 and 90 are taken over as they are, while 30 and 10 are too short
  // and give 90.
  const Case cases[] = {
      {GameMode::Trial, 90.0f, 90.0f, false},    {GameMode::Megaramp, 45.0f, 45.0f, false},
      {GameMode::Parking, 30.0f, 90.0f, true},   {GameMode::JumpCrash, 60.0f, 60.0f, false},
      {GameMode::Pvp, 10.0f, 90.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    DataManager::GameConfig()->set_questTimeOut(c.storedTimeOut);
    // The rows share one recorder, so the previous row's quest, hit limit and HUD values are
    // cleared first. The level's own 60 s is there to be overwritten by the configured time.
    recorder->SkipMission();
    driver->statistics.set_targetQuestValue(0.0f);
    StageLevel& level = Level(c.mode);
    level.timeOut = 60.0f;
    hud->timer.clear();

    EXPECT_TRUE(recorder->Register(level));
    EXPECT_FLOAT_EQ(level.timeOut, c.timeOut);
    EXPECT_FLOAT_EQ(level.timeLeft, c.timeOut);
    EXPECT_EQ(hud->timer, std::vector<float>{c.timeOut});
    EXPECT_EQ(recorder->startCountCollision, c.counting);
    EXPECT_FLOAT_EQ(driver->statistics.targetQuestValue(), c.counting ? 5.0f : 0.0f);
    EXPECT_EQ(gameplay->currentState(), GameplayController::State::AcceptQuest);
  }
}

TEST_F(QuestControllerTest, ReRegisteringResetsTheQuestAndModesWithoutAResultAreRefused) {
  StageLevel& level = Level(GameMode::Trial);
  ASSERT_TRUE(recorder->Register(level));
  level.timeLeft = 3.0f;
  ASSERT_TRUE(recorder->Register(level));
  // Registering a listed quest adds no second entry but sets its time left back, here from 3 to
  // the full 90.
  EXPECT_EQ(recorder->QuestCount(), 1);
  EXPECT_FLOAT_EQ(level.timeLeft, 90.0f);

  for (GameMode mode : {GameMode::Time, GameMode::Free, GameMode::Drift}) {
    // A level of another stage, so the count of 1 below means it was refused, not registered
    // again.
    StageLevel& other = DataManager::StageDatas()->list.back().levels.front();
    other.mode = mode;
    EXPECT_FALSE(recorder->Register(other));
    EXPECT_FALSE(recorder->ExitsQuestType(mode));
  }
  EXPECT_EQ(recorder->QuestCount(), 1);
  EXPECT_TRUE(Logged("has no result"));
}

TEST_F(QuestControllerTest, ASecondInitLeavesOneSubscription) {
  recorder->Init(driver);
  recorder->Init(driver);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Parking)));
  Seconds(1.0f);
  Hit();
  EXPECT_FLOAT_EQ(driver->statistics.currentQuestValue(), 4.0f);

  GameStateManager::WaitComplete();
  EXPECT_EQ(driver->state(), State::Complete);
  EXPECT_EQ(recorder->evaluated, (std::vector<std::pair<std::string, bool>>{{"city_1", true}}));
}

TEST_F(QuestControllerTest, EndAnnouncementsEvaluateTheQuestsFromLastToFirst) {
  ASSERT_TRUE(recorder->Register(Level(GameMode::Trial)));
  StageLevel& second = DataManager::StageDatas()->list.back().levels.front();
  second.mode = GameMode::Megaramp;
  ASSERT_TRUE(recorder->Register(second));
  GameStateManager::WaitGameOver();
  EXPECT_EQ(driver->state(), State::Failed);
  // The list holds city_1, then desert_1, and is walked backwards, so the quest registered last is
  // evaluated first.
  EXPECT_EQ(recorder->evaluated, (std::vector<std::pair<std::string, bool>>{{"desert_1", false}, {"city_1", false}}));
}

TEST_F(QuestControllerTest, ATimeOutFailsTheRunningPlayersQuestAndPutsARaceLast) {
  StageLevel& level = Level(GameMode::Pvp, {1});
  ASSERT_TRUE(recorder->Register(level));
  // Nothing counts down before the car runs.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(level.timeLeft, 90.0f);

  driver->Run();
  // 0.1 s is more than the first wait of 0.05 s and less than both waits together, so the checks
  // see the clock once while it runs and once when it has run out. The last value shown is exactly
  // 0, not a negative rest.
  level.timeLeft = 0.1f;
  Seconds(0.05f);
  EXPECT_LT(level.timeLeft, 0.1f);
  EXPECT_GT(level.timeLeft, 0.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

  Seconds(0.2f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);
  EXPECT_EQ(recorder->evaluated, (std::vector<std::pair<std::string, bool>>{{"city_1", false}}));
  EXPECT_EQ(driver->statistics.order(), 4);
  EXPECT_FLOAT_EQ(hud->timer.back(), 0.0f);
}

TEST_F(QuestControllerTest, AComputerCarNeverTimesOut) {
  driver->set_isBot(true);
  StageLevel& level = Level(GameMode::Trial);
  ASSERT_TRUE(recorder->Register(level));
  driver->Run();
  // Set by hand so that a controller that is not running cannot explain the result: no time is
  // left, and only being a computer car keeps the mission in play.
  recorder->run = true;
  level.timeLeft = 0.0f;
  Seconds(0.2f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(QuestControllerTest, ParkingHitsCountAtMostTwiceASecondAndTheFifthEndsTheMission) {
  std::vector<float> shown;
  // Added before Register, so the first value received is the full limit of 5.
  driver->statistics.RegisterListener(static_cast<int>(PlayerStatisticsId::CURRENTQUESTVALUE), this,
                                      [&shown](float value) { shown.push_back(value); });
  driver->Run();
  Seconds(1.0f);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Parking)));
  for (int i = 0; i < 5; ++i) {
    Hit();
    Seconds(0.4f);
  }
  EXPECT_EQ(recorder->collisionCount, 3);  // at 0, 0.8 and 1.6 s

  // 2.0 s have passed here and the last counted hit was at 1.6 s. The next hits come at 2.6 and
  // 3.2 s, each more than half a second after the counted one before, so they are the fourth and
  // fifth.
  for (int i = 0; i < 2; ++i) {
    Seconds(0.6f);
    Hit();
  }
  EXPECT_EQ(shown, (std::vector<float>{5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(recorder->startCountCollision);
  EXPECT_EQ(driver->state(), State::Run);
  // The fifth hit stops the counting at once, but the end is announced with a delay: still Play
  // here, WaitGameOver 1.1 s later.
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

  Seconds(1.1f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);
}

TEST_F(QuestControllerTest, AParkingEndIsDroppedWhenTheCarLeftRunMeanwhile) {
  driver->Run();
  Seconds(1.0f);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Parking)));
  // At 0.6 s apart all five hits count. The car stops 0.6 s after the last one, and the final
  // check comes 1.6 s after it, later than the delayed announcement would have been.
  for (int i = 0; i < 5; ++i) {
    Hit();
    Seconds(0.6f);
  }
  driver->set_state(State::Stop);
  Seconds(1.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(QuestControllerTest, HitsOutsideParkingOrOfComputerCarsAreIgnored) {
  driver->Run();
  Seconds(1.0f);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Trial)));
  Hit();
  EXPECT_EQ(recorder->collisionCount, 0);

  recorder->SkipMission();
  driver->set_isBot(true);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Parking)));
  Hit();
  EXPECT_EQ(recorder->collisionCount, 0);
}

TEST_F(QuestControllerTest, CalculateQuestResultAnnouncesByCompletion) {
  // With no quest of this mode registered, nothing is announced.
  recorder->CalculateQuestResult(GameMode::Trial);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);

  StageLevel& level = Level(GameMode::JumpCrash, {2, 4, 6});
  ASSERT_TRUE(recorder->Register(level));
  recorder->CalculateQuestResult(GameMode::JumpCrash);
  // The toast counts towards the last target, 6, but completion needs only the first: the value of
  // 3 set below passes 2 but not 4 or 6, and is still announced as complete.
  EXPECT_EQ(hud->toasts, std::vector<std::string>{"JumpCrash 0/6 0.5"});
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);

  GameStateManager::Play();
  driver->set_state(State::Run);
  level.set_currentValue(3);
  recorder->CalculateQuestResult(GameMode::JumpCrash);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);

  // A quest without missions counts as complete.
  GameStateManager::Play();
  ASSERT_TRUE(recorder->Register(Level(GameMode::Trial, {})));
  recorder->CalculateQuestResult(GameMode::Trial);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(QuestControllerTest, SkipMissionAbandonsEveryQuest) {
  driver->Run();
  Seconds(1.0f);
  ASSERT_TRUE(recorder->Register(Level(GameMode::Trial)));
  driver->resetPoint = game->resetPoint;
  std::vector<GameplayController::State> states;
  // Added after Register, so the change to AcceptQuest is not recorded and the list holds only
  // what skipping causes.
  GameplayController::OnStateChanged().Add(this, [&states](GameplayController::State current, GameplayController::State) {
    states.push_back(current);
  });
  recorder->SkipMission();
  EXPECT_FALSE(recorder->IsDoingQuest());
  EXPECT_FALSE(path->run());
  EXPECT_EQ(driver->resetPoint.get(), nullptr);
  // Quitting goes straight back to free roam.
  EXPECT_EQ(states, (std::vector<GameplayController::State>{GameplayController::State::QuitMission,
                                                             GameplayController::State::FreeRun}));
}

TEST_F(QuestControllerTest, AStreetRaceCarIsPutBackOnTheLastCheckpointTaken) {
  // The null answers take away one reason at a time: no map, then a map without checkpoints, then
  // checkpoints but no race. Only the Pvp quest yields the last gate taken, which is the second of
  // the list, so an answer that just gave the first gate would fail.
  EXPECT_EQ(recorder->PvpResetPoint(), nullptr);  // no mission map
  auto* map = engine::GameObject::Create("QuestMap")->AddComponent<QuestMap>();
  recorder->questMap = map;
  EXPECT_EQ(recorder->PvpResetPoint(), nullptr);  // no checkpoints
  auto* gates = engine::GameObject::Create("Gates", map->transform())->AddComponent<CheckpointList>();
  map->checkpointList = gates;
  for (int i = 0; i < 2; ++i)
    gates->checkpoints.emplace_back(engine::GameObject::Create("Gate", gates->transform())->AddComponent<Checkpoint>());
  gates->lastCheckPoint = gates->checkpoints[1];

  ASSERT_TRUE(recorder->Register(Level(GameMode::Trial)));
  EXPECT_EQ(recorder->PvpResetPoint(), nullptr);  // not a race
  ASSERT_TRUE(recorder->Register(Level(GameMode::Pvp)));
  EXPECT_EQ(recorder->PvpResetPoint(), gates->checkpoints[1]->transform());
}

}  // namespace
}  // namespace tarmac::test
