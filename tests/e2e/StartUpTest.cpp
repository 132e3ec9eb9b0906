// The whole start-up of the default game, from the first scene to free roam, with every outside
// service answering and with each one failing or never answering in turn: the game still reaches
// free roam within its bound, and the app flow waits for the start-up to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "ads/startup/AdsSplash.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "sdk/AdmobService.hpp"
#include "sdk/AnalyticsService.hpp"
#include "sdk/AppUpdateService.hpp"
#include "sdk/AttributionService.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "sdk/IronSourceService.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

constexpr float kNever = 1.0e6f;  // s: an answer that never comes within a run

struct StartCase {
  const char* name;
  std::function<void()> script;
  float boundSeconds;      // real time from launch to free roam
  bool openingAdShown;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class StartUpToFreeRoam : public HubTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
  }
};

TEST_P(StartUpToFreeRoam, ReachesFreeRoamWithinItsBound) {
  const StartCase& c = GetParam();
  c.script();
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  const float frame = 1.0f / 60.0f;
  float seconds = 0.0f;
  bool mainBeforeStartUpEnded = false;
  // The gameplay controller of the added game scene starts at once; the start-up ends after it.
  while ((AdsSplash::IsShowing() || GameStateManager::CurrentState() != GameState::Play) && seconds < c.boundSeconds) {
    Step(1, frame);
    seconds += frame;
    if (AdsSplash::IsShowing() && GameStateManager::CurrentState() == GameState::Main) mainBeforeStartUpEnded = true;
  }
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play) << "after " << seconds << " s";
  EXPECT_FALSE(AdsSplash::IsShowing());
  EXPECT_FALSE(mainBeforeStartUpEnded) << "the app flow did not wait for the start-up";
  ASSERT_NE(GameplayController::instance(), nullptr);
  EXPECT_EQ(GameplayController::instance()->currentState(), GameplayController::State::FreeRun);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::IS_SHOW_INTERSTITIAL), c.openingAdShown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachService, StartUpToFreeRoam,
    ::testing::Values(
        StartCase{"AllAnswer", [] {}, 30.0f, true},
        StartCase{"ConsentNeverAnswers", [] { sdk::ConsentPlatform::Current().script.updateNeverAnswers = true; },
                  45.0f, true},
        StartCase{"ConsentFails", [] { sdk::ConsentPlatform::Current().script.updateError = "network error"; }, 30.0f,
                  true},
        StartCase{"AnalyticsCheckNeverEnds",
                  [] { sdk::AnalyticsService::Current().script.dependencyCheck.outcome = sdk::TaskOutcome::Never; },
                  40.0f, true},
        StartCase{"RemoteFetchNeverEnds",
                  [] { sdk::AnalyticsService::Current().script.fetch.outcome = sdk::TaskOutcome::Never; }, 40.0f,
                  true},
        StartCase{"AttributionNeverAnswers",
                  [] { sdk::AttributionService::Current().script.conversion = sdk::ConversionOutcome::Never; },
                  30.0f, true},
        StartCase{"StoreNeverAnswers", [] { sdk::AppUpdateService::Current().script.info.never = true; }, 45.0f, true},
        StartCase{"AdmobInitNeverAnswers", [] { sdk::AdmobService::Current().script.initDelaySeconds = kNever; },
                  45.0f, true},
        StartCase{"IronInitNeverCompletes", [] { sdk::IronSourceService::Current().script.initCompletes = false; },
                  30.0f, true},
        StartCase{"AdLoadsNeverAnswer",
                  [] { sdk::AdmobService::Current().script.loads.fallback.delaySeconds = kNever; }, 60.0f, false},
        StartCase{"AdLoadsFail", [] { sdk::AdmobService::Current().script.loads.fallback.fills = false; }, 30.0f,
                  false}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return std::string(row.param.name); });

// ---- app-open ad on a return to the foreground ----
// After the start-up, the player leaves the game and comes back a while later: the app-open ad is
// loaded then, shown behind the overlay, destroyed at its close, and the game goes on in free roam.
TEST_F(StartUpToFreeRoam, AReturnToTheForegroundShowsAFreshAppOpenAd) {
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  for (int frame = 0; frame < 60 * 30 && (AdsSplash::IsShowing() || GameStateManager::CurrentState() != GameState::Play);
       ++frame)
    Step(1, 1.0f / 60.0f);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
  const auto count = [](const std::string& prefix) {
    const auto& calls = sdk::AdmobService::Current().calls();
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  };
  runtime->RunFor(12.0f);  // the player drives a while
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
  EXPECT_EQ(count("Load AppOpen"), 0) << "nothing is loaded ahead of a return";

  runtime->SetApplicationPaused(true);
  engine::Clock::Advance(60 * engine::Clock::TicksPerSecond);
  runtime->SetApplicationPaused(false);
  runtime->RunFor(15.0f);
  EXPECT_EQ(count("Load AppOpen"), 1);
  EXPECT_EQ(count("Show AppOpen"), 1);
  EXPECT_EQ(count("Destroy AppOpen"), 1);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tarmac::test
