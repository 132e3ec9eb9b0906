// The app flow: Main and Init turned into swaps beside the main scene, with the overlay, the splash,
// the start interstitial, the first-vehicle choice, the Race button, the frame rate and slow motion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "data/CurrencyManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/device/Application.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/AppFlowAds.hpp"
#include "gameplay/GameManager.hpp"
#include "services/QualityManager.hpp"
#include "tests/gameplay/FakeGarage.hpp"
#include "tests/gameplay/SceneFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using ::testing::ElementsAre;

// Drives the app flow from outside: a test sets a state through GameStateManager, steps frames
// until the sequence has run, then looks at the loaded scenes, the recorded events and the state.
// The main scene with its GameManager is built when StartInMain loads it, so scene names and the
// fake garage are set up before that call. The ad and garage fakes keep the actions they are
// given, and the test runs them at the moment the player would have finished.
struct Interstitial {
  std::string placement;
  std::string item;
  bool force = false;
  std::function<void()> onRewardedShow;
};

// Records requests and does not run onRewardedShow itself, so a test decides when, and how many
// times, an ad counts as shown.
class FakeAds : public AppFlowAds {
 public:
  bool SplashIsShowing() override { return splash; }
  void ShowInterstitial(std::function<void()> onRewardedShow, const std::string& placementName,
                        const std::string& itemName, bool forceToShow) override {
    asked.push_back({placementName, itemName, forceToShow, std::move(onRewardedShow)});
  }
  bool splash = false;
  std::vector<Interstitial> asked;
};

class GameManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    auto ads = std::make_unique<FakeAds>();
    // The raw pointer is taken before the move, because the wiring owns the fake from then on. The
    // local variable hides the member of the same name, hence this->.
    this->ads = ads.get();
    Wiring<AppFlowAds>::Wire(std::move(ads));
    // The lambda reads idleScene and playScenes when the scene is built, not here, so a test can
    // still change them after SetUp.
    buildMain = [this](engine::Scene&) {
      engine::GameObject::Create("SceneHelper")->AddComponent<SceneHelper>();
      engine::GameObject::Create("Flow")->AddComponent<GameManager>(idleScene, playScenes);
    };
  }

  // The reference points into the object that the wiring now owns. Tests that skip this call run
  // with no garage screens wired.
  FakeGarage& WireGarage() {
    auto garage = std::make_unique<FakeGarage>();
    FakeGarage& wired = *garage;
    Wiring<GarageScreens>::Wire(std::move(garage));
    return wired;
  }

  // Enough frames for one sequence (about 2 s) to end.
  void Settle() { Step(3 * 60); }

  static std::string Beside() { return engine::SceneManager::sceneCount() > 1 ? engine::SceneManager::GetSceneAt(1).name() : ""; }

  std::string idleScene = "Garage";
  std::vector<std::string> playScenes = {"P1", "P2", "P3"};
  FakeAds* ads = nullptr;
};

TEST_F(GameManagerTest, MainAndInitSwapTheGarageAndThePlayScenesBesideTheMainScene) {
  StartInMain();
  GameStateManager::Main();
  Settle();
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
  // A Ref turns false when its object is destroyed, so the later checks prove that the scene's
  // objects went with it and not just its name.
  const engine::Ref<engine::GameObject> garage = RootOf("Garage");

  GameStateManager::Init();
  Settle();
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P1"));
  EXPECT_EQ(Active(), "P1");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Ready);
  EXPECT_FALSE(garage);
  const engine::Ref<engine::GameObject> play = RootOf("P1");

  GameStateManager::Main();
  Settle();
  GameStateManager::Init();
  Settle();
  // The old scene is unloaded before the new one loads, so the garage and a play scene are not in
  // memory together. The second Init gives P2 because the turn moves on with each play.
  EXPECT_THAT(events, ElementsAre("loaded Garage", "unloaded Garage", "loaded P1", "unloaded P1", "loaded Garage",
                                  "unloaded Garage", "loaded P2"));
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P2"));
  EXPECT_FALSE(play);
  EXPECT_FALSE(RootOf("Garage"));
}

TEST_F(GameManagerTest, PlayScenesAreUsedInTurnStartingWithTheFirst) {
  StartInMain();
  std::vector<std::string> chosen;
  for (int i = 0; i < 4; ++i) {
    GameStateManager::Init();
    Settle();
    chosen.push_back(Beside());
  }
  EXPECT_THAT(chosen, ElementsAre("P1", "P2", "P3", "P1"));
  // The index counts on without wrapping, and the scene is its remainder by the number of scenes:
  // the fourth play has index 3, and 3 % 3 = 0 gives P1 again.
  EXPECT_EQ(GameManager::instance()->playSceneIndex, 4u);
}

TEST_F(GameManagerTest, TheStartInterstitialWaitsForTheSplashAndForReady) {
  StartInMain();
  ads->splash = true;
  GameStateManager::Init();
  Settle();
  EXPECT_EQ(Beside(), "P1");  // the swap does not wait for the splash
  EXPECT_TRUE(ads->asked.empty());
  ads->splash = false;
  // 10 frames are about 0.17 s, less than one poll interval. The 20 after them bring the total to
  // 0.5 s, past the next poll.
  Step(10);
  EXPECT_TRUE(ads->asked.empty());  // the poll looks again 0.25 s later
  Step(20);
  ASSERT_EQ(ads->asked.size(), 1u);
  const Interstitial& asked = ads->asked.front();
  EXPECT_EQ(asked.placement, "Flow");
  EXPECT_EQ(asked.item, "start_" + ToString(DataManager::StageDatas()->currentLevel()->mode));
  EXPECT_TRUE(asked.force);

  // Served by a rewarded format: one credit for every successful show.
  const int before = DataManager::UserData()->totalSoftCurrency();
  asked.onRewardedShow();
  asked.onRewardedShow();
  EXPECT_EQ(DataManager::UserData()->totalSoftCurrency(), before + 2 * DataManager::SoftCurrencyByReward());
}

TEST_F(GameManagerTest, TheStateHookTurnsNextIntoPlayAndIgnoresTheRest) {
  StartInMain();
  GameStateManager::Next();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  for (auto set : {&GameStateManager::Complete, &GameStateManager::GameOver, &GameStateManager::Play}) {
    set({});
    Settle();
  }
  EXPECT_THAT(Loaded(), ElementsAre("Main"));
}

TEST_F(GameManagerTest, AFailedPlaySwapSendsTheAppToTheGarage) {
  playScenes = {"Nowhere"};
  StartInMain();
  GameStateManager::Init();
  // The wait covers two sequences: the failed swap, then the garage swap that the Main state
  // starts.
  Settle();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
}

TEST_F(GameManagerTest, AFailedGarageSwapIsTriedOnceMoreThenTheAppGoesBackToTheFirstScene) {
  idleScene = "Nowhere";
  StartInMain();
  GameStateManager::Main();
  Settle();
  EXPECT_TRUE(Logged("the garage scene 'Nowhere' did not load; trying once more"));
  EXPECT_TRUE(Logged("the garage scene 'Nowhere' did not load; back to the first scene"));
  // The first scene replaces the main scene instead of loading beside it, which is why Splash is
  // all that is loaded afterwards.
  EXPECT_EQ(splashBuilds, 1);
  EXPECT_THAT(Loaded(), ElementsAre("Splash"));
}

TEST_F(GameManagerTest, ThePlaySceneThatNeverGetsReadyIsLeftForTheGarage) {
  playScenes = {"Idle"};
  StartInMain();
  GameStateManager::Init();
  // The wait runs to its limit, and the 3 s on top leave time for the swap to the play scene and
  // the one back to the garage.
  Step(static_cast<int>((GameManager::kReadyWaitSeconds + 3.0f) * 60.0f));
  EXPECT_TRUE(Logged("the play scene 'Idle' did not get ready; back to the garage"));
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
  EXPECT_TRUE(ads->asked.empty());
}

TEST_F(GameManagerTest, ASecondInitEndsTheWaitOfTheFirst) {
  playScenes = {"Idle", "P1"};
  StartInMain();
  GameStateManager::Init();
  Settle();
  GameStateManager::Play();  // neither Ready nor Main: the first sequence still waits
  GameStateManager::Init();
  Step(static_cast<int>((GameManager::kReadyWaitSeconds + 3.0f) * 60.0f));
  // A first wait that lived on would do harm in one of two ways: take P1's Ready as its own and
  // ask for a second ad, or run out and send the app to the garage.
  EXPECT_EQ(ads->asked.size(), 1u);
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P1"));
}

TEST_F(GameManagerTest, TheFirstVehicleChoiceOpensAfterTheGarageAndLeadsToTheFirstPlay) {
  FakeGarage& garage = WireGarage();
  garage.chosen = false;
  StartInMain();
  GameStateManager::Main();
  Settle();
  // The assert comes first because the next line calls the action, and the flow may not have
  // handed one over.
  ASSERT_TRUE(garage.choice);
  garage.choice();
  Settle();
  EXPECT_EQ(Beside(), "P1");
}

struct RaceCase {
  const char* name;
  float hp;
  GameFlowMode mode;
  bool repairOffered;
  std::vector<std::string> calls;
  GameState state;
};

class RaceClickTest : public GameManagerTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RaceClickTest, TheRaceButtonRepairsABadlyDamagedCarFirst) {
  const RaceCase& c = GetParam();
  FakeGarage& garage = WireGarage();
  garage.hp = c.hp;
  StartInMain();
  DataManager::GameConfig()->set_gameFlowMode(c.mode);
  GameStateManager::Main();
  // No frame is stepped between the click and the checks, so the state and the calls are those
  // that RaceClick leaves when it returns.
  GameManager::instance()->RaceClick();
  EXPECT_EQ(static_cast<bool>(garage.repair), c.repairOffered);
  EXPECT_EQ(garage.calls, c.calls);
  EXPECT_EQ(GameStateManager::CurrentState(), c.state);
  if (garage.repair) {
    // The finished repair leads straight into the play, without a second click.
    garage.repair();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);
  }
}

// The first two rows sit on either side of the limit: 0.30 still offers the repair and 0.31 does
// not. Each row's name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    HitPointsAndFlow, RaceClickTest,
    ::testing::Values(RaceCase{"At30PercentRepair", 0.30f, GameFlowMode::Quick, true, {}, GameState::Main},
                      RaceCase{"At31PercentQuickPlays", 0.31f, GameFlowMode::Quick, false, {"hide screens"}, GameState::Init},
                      RaceCase{"StageListOpensTheLevels", 0.9f, GameFlowMode::StageList, false, {"hide screens", "level list"},
                               GameState::Main}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameManagerTest, TheFrameRateFollowsTheTierFromCreationOn) {
  // The tier is set before the GameManager exists, so the 90 has to come from reading the current
  // tier at creation and not from a change event.
  QualityManager::SetQuality(Quality::High);
  StartInMain();
  EXPECT_EQ(engine::Application::targetFrameRate(), 90);
  std::vector<int> rates;
  for (Quality q : {Quality::Low, Quality::Ultra, Quality::Unknown}) {
    QualityManager::SetQuality(q);
    rates.push_back(engine::Application::targetFrameRate());
  }
  EXPECT_THAT(rates, ElementsAre(45, 120, 45));
  EXPECT_EQ(GameManager::TargetFrameRate(Quality::Normal), 60);
  // A value without a rate of its own gets 45, the same as Low and Unknown.
  EXPECT_EQ(GameManager::TargetFrameRate(static_cast<Quality>(7)), 45);
}

TEST_F(GameManagerTest, ASecondSlowMotionEasesFromWhereTheFirstStoodAndOnlyItsEndRuns) {
  StartInMain();
  std::vector<std::string> done;
  GameManager::StartSlowmotion([&] { done.push_back("first"); });
  // A tenth of a second is enough to leave 1 but not to reach 0.1, so the second start falls in
  // the middle of the first ease.
  Step(6);
  const float reached = engine::Time::timeScale();
  EXPECT_LT(reached, 1.0f);
  EXPECT_GT(reached, 0.1f);
  GameManager::StartSlowmotion([&] { done.push_back("second"); });
  Step(4 * 60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_THAT(done, ElementsAre("second"));
  GameManager::StopSlowmotion(nullptr);
  // The ease runs in game time, which passes at a tenth of the normal rate at first, so the way
  // back takes far longer than its length in game seconds.
  Step(20 * 60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty()) << "back at 1, the slow motion lets go";
}

TEST_F(GameManagerTest, AnAdPauseDuringSlowMotionHoldsAndTheSlowMotionComesBackAfterIt) {
  StartInMain();
  GameManager::StartSlowmotion(nullptr);
  Step(60);
  engine::TimeScaleRequest ad = engine::TimeScaleOwner::Pause("ad");
  // The stop is asked for while the ad holds the scale at 0. Its ease cannot advance, so after the
  // release it begins near 0.1 instead of jumping to 1.
  GameManager::StopSlowmotion(nullptr);
  Step(60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the ease runs in game time and waits";
  ad.Release();
  EXPECT_NEAR(engine::Time::timeScale(), 0.1f, 0.01f) << "where the slow motion stood";
  Step(20 * 60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty());
}

TEST_F(GameManagerTest, StartGivesEveryLevelItsStageAndTurnsOnTheMobileControls) {
  // The platform is set first because the flow turns the mobile controls on when it starts.
  engine::Application::set_platform(engine::RuntimePlatform::Android);
  StartInMain();
  for (const Stage& stage : DataManager::StageDatas()->list)
    for (const StageLevel& level : stage.levels) EXPECT_EQ(level.stageParent, stage.id) << level.id;
  EXPECT_TRUE(vehicle::VehiclePackage::settings().mobileController);
}

TEST_F(GameManagerTest, WithoutPlayScenesTheFlowRefusesToRun) {
  // The list is emptied before the main scene is built, so the GameManager meets it at creation
  // and leaves no instance behind.
  playScenes.clear();
  StartInMain();
  EXPECT_EQ(GameManager::instance(), nullptr);
  EXPECT_TRUE(Logged("no play scene is named"));
}

TEST_F(GameManagerTest, WithoutAConfigurationTheAppGoesBackToTheFirstScene) {
  // The main scene is loaded directly, without StartInMain, so the flow starts with no
  // configuration. The first scene has not been built before this, so the count of 1 is the flow's
  // own return to it.
  engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Single);
  Step(2);
  EXPECT_EQ(GameManager::instance(), nullptr);
  EXPECT_EQ(splashBuilds, 1);
}

}  // namespace
}  // namespace tarmac::test
