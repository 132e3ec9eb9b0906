// The end of a mission on a real car and quest controller: each mode's evaluation into rank, reward,
// bonus and title, the result states and their delayed announcement, and the way back to free roam.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cars/RaceRegistry.hpp"
#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/Time.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/DebugMode.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/gameplay/QuestLevel.hpp"

namespace tarmac::test {
namespace {

using Gameplay = GameplayController::State;
using Result = GameplayController::MissionResultData;

// Ends missions through GameStateManager and checks what GameplayController leaves in resultData
// and what it announces later. SetUp places that controller in the scene and gives the car a
// QuestController; Play then registers a quest, fixes its remaining time and sends WaitComplete or
// WaitGameOver. Two listeners collect the evidence: completed takes the indexes raised by the
// quest's onCompleted, and announced takes state changes whose data holds a Result. Rank, reward
// and bonus can be read as soon as the ending is sent, while the announcement needs time to pass.
class QuestEvaluationsTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    gameplay = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    MakeCar();
    questController = driver->gameObject()->AddComponent<QuestController>();
    driver->set_questController(questController);
    driver->Init();
    // The start-up finds no player slot and stops at Init.
    Seconds(0.1f);
    // State changes without a Result, such as the plain Play, are skipped. The Result is copied
    // because the data belongs to the event.
    GameStateManager::OnGameStateChanged().Add(this, [this](GameState current, GameState, const GameStateData& data) {
      if (const Result* result = data.As<Result>()) announced.push_back({current, *result, result});
    });
  }

  // Returns the same catalogue level on each call with its mode and missions rewritten, so a
  // reference from an earlier call sees the new quest. The default is one mission with target 1,
  // passed by a value of 1.
  StageLevel& Level(GameMode mode, std::vector<int> targets = {1}) { return QuestLevel(mode, std::move(targets)); }

  // Registers the quest, lets the car run and ends it as the app-wide announcement would.
  void Play(StageLevel& quest, float secondsLeft, bool success) {
    // Comes first so that a result state left by the mission before returns to free roam before
    // the next quest is registered.
    GameStateManager::Play();
    driver->set_state(State::Run);
    // A failed ASSERT leaves just this helper; the calling test runs on.
    ASSERT_TRUE(questController->Register(quest));
    // No frame is stepped between here and the ending, so the evaluation sees exactly this value.
    // In the tables below 12.9 seconds pay a bonus of 19 on a win.
    quest.timeLeft = secondsLeft;
    completed.clear();
    quest.onCompleted.Add(this, [this](std::int32_t index) { completed.push_back(index); });
    if (success) GameStateManager::WaitComplete();
    else GameStateManager::WaitGameOver();
  }

  struct Announced {
    GameState state;
    Result result;
    // Kept for its address alone and compared with that of resultData; it must not be read through
    // once the event is over.
    const Result* object;
  };

  // Belongs to its scene object, so the pointer is dead once a test destroys that object.
  GameplayController* gameplay = nullptr;
  QuestController* questController = nullptr;
  std::vector<std::int32_t> completed;  // onCompleted of the quest played last
  // In order of arrival. Play clears completed but not this list, so a test with two missions
  // finds both here.
  std::vector<Announced> announced;
};

// Uses EXPECT for each field, so one mismatch does not hide the others. Ranks count from 0, and
// the tables in these tests pair rank 0 with reward 50, 1 with 30, 2 with 20, and both 3 and 4
// with 15.
void ExpectResult(const Result& result, GameMode mode, const std::string& title, int rank, int reward, int bonus) {
  EXPECT_EQ(result.questType, mode);
  EXPECT_EQ(result.questTitle, title);
  EXPECT_EQ(result.rank, rank);
  EXPECT_EQ(result.reward, reward);
  EXPECT_EQ(result.bonus, bonus);
}

TEST_F(QuestEvaluationsTest, PassOrFailModesRankFirstOrFailedAndPayTheTimeBonusOnSuccess) {
  struct Case {
    GameMode mode;
    bool success;
    const char* title;
    int rank, reward, bonus;
  };
  // Won and lost runs get the same 12.9 seconds, which shows that the bonus depends on success and
  // not just on the time left.
  const Case cases[] = {
      {GameMode::Trial, true, "TRIAL MASTER", 0, 50, 19},      {GameMode::Trial, false, "TRIAL MASTER", 4, 15, 0},
      {GameMode::Megaramp, true, "MEGA-RAMP MASTER", 0, 50, 19}, {GameMode::Megaramp, false, "MEGA-RAMP MASTER", 4, 15, 0},
      {GameMode::Parking, true, "CAR PARKING", 0, 50, 19},      {GameMode::Parking, false, "CAR PARKING", 4, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + (c.success ? " won" : " lost"));
    StageLevel& quest = Level(c.mode);
    Play(quest, 12.9f, c.success);
    ExpectResult(gameplay->resultData, c.mode, c.title, c.rank, c.reward, c.bonus);
    EXPECT_EQ(gameplay->currentState(), c.success ? Gameplay::MissionCompleted : Gameplay::MissionFailed);
    EXPECT_FALSE(questController->IsDoingQuest());
    EXPECT_EQ(quest.currentValue(), c.success ? 1 : 0);
    // A won solo mission passes its one target, which unlocks the next level.
    EXPECT_EQ(completed, c.success ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
    // Trial and ramp missions ask for a teleport whether won or lost; parking does not.
    EXPECT_EQ(gameplay->requestTeleport, c.mode != GameMode::Parking);
  }
}

TEST_F(QuestEvaluationsTest, JumpCrashRanksByTheLastTargetReachedAndNeverBelowFirst) {
  struct Case {
    std::vector<int> targets;
    int points;
    bool success;
    int rank, reward, bonus;
    std::vector<std::int32_t> completed;
  };
  // The expected ranks fit 3 minus the targets reached, held at 0 or above: 2 reached gives 1,
  // none gives 3, and 4 of 5 would give -1 and becomes 0. Losing with 2 of 3 keeps rank 1 and
  // reward 30 and drops the bonus.
  const Case cases[] = {
      {{1, 2, 3}, 2, true, 1, 30, 19, {1}},   // two of three: the next level opens by the second
      {{1, 2, 3}, 2, false, 1, 30, 0, {1}},
      {{1, 2, 3}, 3, true, 0, 50, 19, {}},    // all reached: the targets themselves opened it
      {{1, 2, 3}, 0, true, 3, 15, 19, {}},
      {{1, 2, 3, 4, 5}, 4, true, 0, 50, 19, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    StageLevel& quest = Level(GameMode::JumpCrash, c.targets);
    // Repeats the steps of Play because the points have to be set between Register and the ending.
    GameStateManager::Play();
    driver->set_state(State::Run);
    ASSERT_TRUE(questController->Register(quest));
    // Set before the listener is added, so targets passed on the way are not recorded and
    // completed shows what the evaluation itself raises.
    quest.set_currentValue(c.points);
    quest.timeLeft = 12.9f;
    completed.clear();
    quest.onCompleted.Add(this, [this](std::int32_t index) { completed.push_back(index); });
    if (c.success) GameStateManager::WaitComplete();
    else GameStateManager::WaitGameOver();
    ExpectResult(gameplay->resultData, GameMode::JumpCrash, "JUMP MASTER", c.rank, c.reward, c.bonus);
    // The index is that of the last target reached, counted from 0: 2 points give 1 and 4 give 3.
    // Nothing is raised for 0 points or when all targets are reached.
    EXPECT_EQ(completed, c.completed);
    EXPECT_FALSE(questController->IsDoingQuest());
  }
}

// Adds a racing manager and finished computer cars, so that the player's place comes from
// comparing times. isRun is set by hand, without a real race start, to let a test see the
// evaluation clear it.
class RaceEvaluationTest : public QuestEvaluationsTest {
 protected:
  void SetUp() override {
    QuestEvaluationsTest::SetUp();
    racing = engine::GameObject::Create("Racing")->AddComponent<RacingManager>();
    racing->isRun = true;
    driver->statistics.name = "player";
  }

  // A computer car that finished its lap in `seconds`.
  void Opponent(float seconds) {
    // The counter is raised first and never reset, so cars stand at x 20, 40, 60 and so on, and a
    // later race does not reuse an earlier spot.
    vehicle::CarController* built = vehicle::BuildCar({}, {20.0f * static_cast<float>(++opponents), 0.05f, 0.0f});
    built->gameObject()->AddComponent<FakeDeco>();
    built->gameObject()->AddComponent<FakeQuests>();
    PlayerControllerBase* bot = built->gameObject()->AddComponent<PlayerControllerBase>();
    bot->set_isBot(true);
    bot->statistics.set_lap(1);
    bot->statistics.raceTimeResult = seconds;
  }

  // Has to come before the ending is sent, since the place is read from these two values at that
  // moment.
  void PlayerFinished(float seconds) {
    driver->statistics.set_lap(1);
    driver->statistics.raceTimeResult = seconds;
  }

  RacingManager* racing = nullptr;
  int opponents = 0;
};

TEST_F(RaceEvaluationTest, APodiumPlaceWinsAndAFourthPlaceLosesYetOpensTheNextLevel) {
  struct Case {
    int ahead;
    int rank, reward, bonus;
    Gameplay state;
    std::vector<std::int32_t> completed;
  };
  // The player takes 60 seconds, so ahead is also the zero-based place: with 2 ahead the times are
  // 40, 41, 60 and 80, which is rank 2. Each case ends with WaitComplete, yet the fourth place is
  // turned into a failure without bonus.
  const Case cases[] = {
      {0, 0, 50, 19, Gameplay::MissionCompleted, {1}},  // first place passes every target itself
      {2, 2, 20, 19, Gameplay::MissionCompleted, {2}},
      {3, 3, 15, 0, Gameplay::MissionFailed, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    // Back to free roam first: that removes the opponents of the race before.
    GameStateManager::Play();
    // One frame, so that the removed cars are gone before the new field is built.
    Step();
    for (int i = 0; i < c.ahead; ++i) Opponent(40.0f + static_cast<float>(i));
    Opponent(80.0f);
    PlayerFinished(60.0f);
    // Switched on by hand so that the check at the end can see the evaluation stop it.
    path->set_run(true);
    // Targets are places and run downwards, because a smaller value is the better one here.
    StageLevel& quest = Level(GameMode::Pvp, {3, 2, 1});
    Play(quest, 12.9f, true);
    ExpectResult(gameplay->resultData, GameMode::Pvp, "STREET RACE", c.rank, c.reward, c.bonus);
    EXPECT_EQ(gameplay->currentState(), c.state);
    EXPECT_EQ(quest.currentValue(), c.rank + 1);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(driver->statistics.order(), c.rank);
    EXPECT_FALSE(racing->isRun);
    EXPECT_FALSE(path->run());
  }
}

TEST_F(RaceEvaluationTest, ARaceLostOnTimeOrWithoutThePlayersRowIsLast) {
  Opponent(40.0f);
  StageLevel& quest = Level(GameMode::Pvp, {3, 2, 1});
  // With a single opponent the player would be second at worst, yet rank 4 and value 5 are
  // expected: a lost race takes a fixed last place instead of a counted one.
  Play(quest, 0.0f, false);
  ExpectResult(gameplay->resultData, GameMode::Pvp, "STREET RACE", 4, 15, 0);
  EXPECT_EQ(quest.currentValue(), 5);
  EXPECT_EQ(gameplay->currentState(), Gameplay::MissionFailed);

  // The player's car is not among the racers: no place can be read, so the race is lost.
  RaceRegistry::Remove(driver);
  // 30 seconds beat the opponent's 40, so it is the missing row and not the time that loses this
  // race.
  PlayerFinished(30.0f);
  Play(quest, 12.9f, true);
  ExpectResult(gameplay->resultData, GameMode::Pvp, "STREET RACE", 4, 15, 0);
  EXPECT_EQ(gameplay->currentState(), Gameplay::MissionFailed);
  // Unlike a real fourth place, which still raises an index, a race without a readable place
  // completes nothing.
  EXPECT_TRUE(completed.empty());
}

// For a driver marked as a bot the ending has no effect: the quest stays open and neither result
// state is entered.
TEST_F(RaceEvaluationTest, AComputerCarsRaceQuestIsLeftAlone) {
  driver->set_isBot(true);
  StageLevel& quest = Level(GameMode::Pvp, {3, 2, 1});
  Play(quest, 12.9f, true);
  EXPECT_TRUE(questController->IsDoingQuest());
  EXPECT_EQ(gameplay->currentState(), Gameplay::AcceptQuest);
}

TEST_F(QuestEvaluationsTest, TheTitleIsTheStagesDescriptionAndTheLevelIdInDeveloperMode) {
  Stage& stage = DataManager::StageDatas()->list.front();
  stage.description = "CITY TRIALS";
  StageLevel& quest = Level(GameMode::Trial);
  quest.stageParent = stage.id;
  Play(quest, 1.0f, true);
  EXPECT_EQ(gameplay->resultData.questTitle, "CITY TRIALS");

  // An id that matches no stage falls back to the title of the mode.
  quest.stageParent = "no_such_stage";
  Play(quest, 1.0f, true);
  EXPECT_EQ(gameplay->resultData.questTitle, "TRIAL MASTER");

  // The unknown stage is still set, so the level id is seen to take the place of the fallback
  // title.
  DebugMode::SetIsOn(true);
  Play(quest, 1.0f, true);
  EXPECT_EQ(gameplay->resultData.questTitle, quest.id);
}

TEST_F(QuestEvaluationsTest, TheResultIsAnnouncedTwoRealSecondsLaterWithACopy) {
  // At this scale two real seconds are 0.2 seconds of game time, so a delay counted in scaled time
  // would still be running at the second check.
  engine::Time::set_timeScale(0.1f);
  Play(Level(GameMode::Trial), 12.9f, true);
  Seconds(1.9f);
  EXPECT_TRUE(announced.empty());
  Seconds(0.2f);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].state, GameState::Complete);
  ExpectResult(announced[0].result, GameMode::Trial, "TRIAL MASTER", 0, 50, 19);
  // A separate object keeps the announced values apart from resultData, which the next mission
  // overwrites.
  EXPECT_NE(announced[0].object, &gameplay->resultData);

  Play(Level(GameMode::Parking), 12.9f, false);
  Seconds(2.1f);
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1].state, GameState::GameOver);
  engine::Time::set_timeScale(1.0f);
}

TEST_F(QuestEvaluationsTest, AControllerDestroyedDuringTheDelayAnnouncesNothing) {
  Play(Level(GameMode::Trial), 12.9f, true);
  engine::Destroy(gameplay->gameObject());
  // Longer than the two-second delay, so an announcement still pending would have arrived.
  Seconds(2.5f);
  EXPECT_TRUE(announced.empty());
}

TEST_F(QuestEvaluationsTest, PlayAfterTheResultReturnsToFreeRoam) {
  Play(Level(GameMode::Trial), 12.9f, true);
  Seconds(2.1f);
  GameStateManager::Play();
  EXPECT_EQ(gameplay->currentState(), Gameplay::FreeRun);
  // A trial ending sets this request, so finding it false shows that Play cleared it.
  EXPECT_FALSE(gameplay->requestTeleport);

  // Outside a result state Play changes nothing.
  gameplay->set_currentState(Gameplay::DoingQuest);
  GameStateManager::Play();
  EXPECT_EQ(gameplay->currentState(), Gameplay::DoingQuest);
}

}  // namespace
}  // namespace tarmac::test
