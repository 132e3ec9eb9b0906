// Mission preparation and start on the small play scene: from an accepted solo mission to the race,
// the restart and the quitting of a mission, and a mission that ends while it is being prepared.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Stage.hpp"
#include "data/StageDatas.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/MissionIntro.hpp"
#include "tests/gameplay/GameplayFixture.hpp"

namespace tarmac::test {
namespace {

// Records the banner and the countdown with the game time they came at.
struct FakeIntro : MissionIntro {
  void ShowBanner(const std::string& text, float seconds) override {
    banners.push_back(text);
    bannerSeconds = seconds;
  }
  void StartCountdown(float seconds) override {
    countdowns.push_back(seconds);
    countdownAt = engine::Time::time();
  }
  std::vector<std::string> banners;
  float bannerSeconds = 0.0f;
  std::vector<float> countdowns;
  float countdownAt = 0.0f;
};

constexpr engine::Vector3 kMissionStart{20.0f, 0.05f, 0.0f};

class MissionPreparationTest : public GameplayControllerTest {
 protected:
  void SetUp() override {
    GameplayControllerTest::SetUp();
    for (Stage& stage : DataManager::StageDatas()->list)  // as the app flow does when it starts
      for (StageLevel& level : stage.levels) level.stageParent = stage.id;
    Desert().description = "Dunes at dusk";
    // The template is read when the mission is prepared, so a test may change it before.
    engine::Resources::RegisterPrefab("desert_1", [this](engine::Transform* parent) {
      return missionMap ? BuildQuestMap(parent, missionStarts) : BuildFreeRoamMap(parent);
    });
    auto fake = std::make_unique<FakeIntro>();
    intro = fake.get();
    Wiring<MissionIntro>::Wire(std::move(fake));
    BuildScene();
    ASSERT_TRUE(StepUntil(State::FreeRun));
    gameStates.clear();
    stateTimes.clear();
  }

  static Stage& Desert() { return *GameplayController::GetStage("desert"); }
  static StageLevel& Mission() { return Desert().levels.front(); }

  // Accepts the desert mission as the offer dialog does.
  void Accept() {
    ASSERT_TRUE(GameplayController::PlayerController()->RegisterQuest(Mission()));
    acceptedAt = engine::Time::time();
    GameplayController::InitQuest(Mission());
  }

  int MissionMaps() const { return controller->questObjectsParent->childCount(); }

  FakeIntro* intro = nullptr;
  bool missionMap = true;
  std::vector<engine::Vector3> missionStarts{kMissionStart};
  float acceptedAt = 0.0f;
};

TEST_F(MissionPreparationTest, ASoloMissionIsPreparedThenStartsAfterTheBannerAndCountdown) {
  Accept();
  EXPECT_EQ(controller->currentState(), State::AcceptQuest);
  EXPECT_EQ(GameplayController::currentMainQuest(), &Mission());
  EXPECT_EQ(DataManager::StageDatas()->current(), &Desert());
  EXPECT_EQ(MissionMaps(), 1);
  ASSERT_TRUE(StepUntil(State::DoingQuest));

  EXPECT_EQ(intro->banners, std::vector<std::string>{"DUNES AT DUSK"});
  EXPECT_FLOAT_EQ(intro->bannerSeconds, 3.0f);
  EXPECT_EQ(intro->countdowns, std::vector<float>{2.5f});
  ASSERT_EQ(gameStates, (std::vector<GameState>{GameState::Ready, GameState::Play}));
  // 0.5 s map, 0.5 s overlay, 1 s banner, then the countdown's 2.5 s.
  EXPECT_NEAR(stateTimes[0] - acceptedAt, 2.0f, 0.15f);
  EXPECT_NEAR(stateTimes[1] - stateTimes[0], 2.5f, 0.15f);

  PlayerControllerBase* car = GameplayController::PlayerController();
  EXPECT_TRUE(car->gameObject()->activeSelf());
  EXPECT_EQ(car->state(), PlayerControllerBase::PlayerState::Run);
  EXPECT_EQ(car->stoplap, 1);
  EXPECT_NEAR(engine::Vector3::Distance(car->carTranform->position(), kMissionStart), 0.0f, 1.0f);
  EXPECT_TRUE(racing->isRun);
}

TEST_F(MissionPreparationTest, WithoutADescriptionOrAStartPointTheCarStartsAtTheCityStartOnTime) {
  Desert().description.clear();
  missionStarts.clear();
  Accept();
  ASSERT_TRUE(StepUntil(State::DoingQuest));
  EXPECT_TRUE(intro->banners.empty());
  ASSERT_EQ(gameStates.size(), 2u);
  EXPECT_NEAR(stateTimes[0] - acceptedAt, 2.0f, 0.15f);
  // Off the test ground there, so only where it stands matters, not its height.
  const engine::Vector3 at = GameplayController::PlayerController()->carTranform->position();
  EXPECT_NEAR(at.x, GameplayController::cityStartPosition.x, 1.0f);
  EXPECT_NEAR(at.z, GameplayController::cityStartPosition.z, 1.0f);
  EXPECT_FALSE(GameplayController::PlayerController()->resetPoint);
}

TEST_F(MissionPreparationTest, AMissionWithoutAMissionMapReturnsToFreeRoam) {
  missionMap = false;  // a free-roam map, not a mission map
  Accept();
  Step();
  EXPECT_EQ(controller->currentState(), State::FreeRun);
  EXPECT_EQ(MissionMaps(), 0);
  EXPECT_TRUE(GameplayController::PlayerController()->gameObject()->activeSelf());
  EXPECT_FALSE(GameplayController::PlayerController()->questController()->IsDoingQuest());
}

TEST_F(MissionPreparationTest, ARestartPreparesTheMissionAgainAndPlayEndsTheRestart) {
  Accept();
  ASSERT_TRUE(StepUntil(State::DoingQuest));
  gameStates.clear();

  GameStateManager::Restart();
  EXPECT_EQ(controller->currentState(), State::AcceptQuest);
  EXPECT_TRUE(controller->isRestart);
  Step();
  EXPECT_EQ(MissionMaps(), 1);  // the old map went, a new one came
  ASSERT_TRUE(StepUntil(State::DoingQuest));
  EXPECT_EQ(gameStates, (std::vector<GameState>{GameState::Restart, GameState::Ready, GameState::Play}));
  EXPECT_FALSE(controller->isRestart);

  // The restart's completion action unlocks the next level of a stage bound to a zone.
  Desert().questZone = racing->questZones[1];
  Mission().onCompleted.Invoke(1);
  EXPECT_EQ(Desert().nextableIndex, 0);
}

TEST_F(MissionPreparationTest, ARestartWithoutAMissionGoesToTheMainScene) {
  GameplayController::set_currentMainQuest(nullptr);
  GameStateManager::Restart();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);
}

TEST_F(MissionPreparationTest, SkippingQuitsTheMissionUnlessAResultIsPending) {
  Accept();
  ASSERT_TRUE(StepUntil(State::DoingQuest));
  GameStateManager::WaitComplete();
  GameplayController::SkipMission();
  EXPECT_EQ(controller->currentState(), State::DoingQuest);

  GameStateManager::Play();
  GameplayController::SkipMission();
  EXPECT_EQ(controller->currentState(), State::FreeRun);  // through QuitMission
  EXPECT_EQ(controller->lastState, State::QuitMission);
  Step();
  EXPECT_EQ(MissionMaps(), 0);
}

TEST_F(MissionPreparationTest, AMissionThatEndsDuringPreparationNeverStarts) {
  for (GameState end : {GameState::WaitComplete, GameState::WaitGameOver}) {
    Accept();
    Step(10, 0.1f);
    if (end == GameState::WaitComplete) GameStateManager::WaitComplete();
    else GameStateManager::WaitGameOver();
    Step(60, 0.1f);
    EXPECT_EQ(controller->currentState(), State::AcceptQuest) << static_cast<int>(end);
    EXPECT_EQ(std::count(gameStates.begin(), gameStates.end(), GameState::Ready), 0);
    EXPECT_EQ(std::count(gameStates.begin(), gameStates.end(), GameState::Play), 0);
    GameplayController::MissionFinish(false);
    GameStateManager::Play();
    gameStates.clear();
  }
}

TEST(RacingManagerCarCount, GrowsWithTheGraphicsTierUpToSix) {
  const std::pair<int, int> cases[] = {{0, 2}, {1, 4}, {2, 6}, {3, 6}};  // (tier, cars)
  for (const auto& [tier, count] : cases) EXPECT_EQ(RacingManager::CarCountForTier(tier), count) << tier;
}

}  // namespace
}  // namespace tarmac::test
