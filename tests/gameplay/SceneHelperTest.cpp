// The swap beside the main scene: its order of work, its failures, and the one-swap-at-a-time rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "tests/gameplay/SceneFixture.hpp"

namespace tarmac::test {
namespace {

using ::testing::ElementsAre;

// Each test starts with Main loaded alone and an empty `events`, so the expected lists hold only
// what the test itself causes.
class SceneHelperTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    StartInMain();
    // Subscribed after StartInMain, so nothing of the start-up load is noted. The active scene is
    // read inside the hook, which proves the new scene was already active when completion was
    // raised.
    SceneHelper::OnLoadSceneCompleted().Add(this, [this] { events.push_back("completed active=" + Active()); });
  }

  // Swaps and steps until the swap has reported, at most `seconds` of 60 fps frames.
  void SwapTo(const std::string& sceneName, float seconds = 3.0f) {
    SceneHelper::LoadScene(sceneName, Record());
    // With the default 3 s this runs all 180 frames even if the swap ends sooner, so a late or
    // doubled event would still show in `events`.
    Step(static_cast<int>(seconds * 60.0f));
  }

  // Its address serves as the subscriber key, distinct from the `this` under which the fixture's
  // recorder listens to the same event.
  int token = 0;  // subscribes the tests' own scene hooks
};

TEST_F(SceneHelperTest, BesideTheMainSceneAloneTheSwapLoadsMakesActiveThenReports) {
  const float start = engine::Time::time();
  float reportedAt = 0.0f;
  // Reads the active scene at the moment of the report, which is why the list can tell "active,
  // then report" from the reverse.
  SceneHelper::LoadScene("Garage", [&](bool success) {
    reportedAt = engine::Time::time();
    events.push_back(std::string(success ? "swap true" : "swap false") + " active=" + Active());
  });
  Step(120);
  EXPECT_THAT(events, ElementsAre("loaded Garage", "swap true active=Garage", "completed active=Garage"));
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
  // 0.125 s, the load, 0.125 s, the end of a frame and 0.5 s at least.
  EXPECT_GE(reportedAt - start, 0.75f);
}

TEST_F(SceneHelperTest, TheOldSceneGoesWithItsObjectsBeforeTheNewOneLoads) {
  SwapTo("Garage");
  // Taken while Garage is loaded; the reference must read false at the end, once the unload has
  // destroyed the object.
  const engine::Ref<engine::GameObject> garage = RootOf("Garage");
  ASSERT_TRUE(garage);
  events.clear();
  SwapTo("P1");
  EXPECT_THAT(events, ElementsAre("unloaded Garage", "loaded P1", "swap true", "completed active=P1"));
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P1"));
  EXPECT_FALSE(garage);
}

TEST_F(SceneHelperTest, AnUnknownNameFailsAndLeavesTheSceneBesideTheMainScene) {
  SwapTo("Garage");
  events.clear();
  SwapTo("Nowhere");
  // No "unloaded Garage" comes first: the name is rejected before the old scene is touched.
  EXPECT_THAT(events, ElementsAre("swap false"));
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
  EXPECT_TRUE(Logged("no scene of the build bears that name"));
}

TEST_F(SceneHelperTest, ANewSceneThatIsGoneAfterItsLoadIsAFailure) {
  // Unloads the scene from within its own load event, so the swap finds nothing to make active. A
  // failed swap raises no completion.
  engine::SceneManager::sceneLoaded().Add(&token, [](engine::SceneHandle scene, engine::LoadSceneMode) {
    engine::SceneManager::UnloadScene(scene);
  });
  SwapTo("Garage");
  EXPECT_THAT(events, ElementsAre("loaded Garage", "unloaded Garage", "swap false"));
}

TEST_F(SceneHelperTest, ASceneThatNeverReportsItselfLoadedTimesOutOnRealTime) {
  // Slow motion must not stretch the time-out: 3 s of real time, not of game time.
  engine::SceneManager::sceneLoaded().Add(&token, [](engine::SceneHandle, engine::LoadSceneMode) {
    engine::Time::set_timeScale(0.1f);
  });
  SceneHelper::LoadScene("Slow", Record());
  Step(60);
  EXPECT_THAT(events, ElementsAre("loaded Slow"));
  // 300 frames in all are 5 s of real time, past the 3 s limit, but at scale 0.1 only about half a
  // second of game time would have gone by.
  Step(4 * 60);
  EXPECT_THAT(events, ElementsAre("loaded Slow", "swap false"));
}

TEST_F(SceneHelperTest, ASecondSwapWhileOneRunsIsRefused) {
  SceneHelper::LoadScene("Garage", Record());
  SceneHelper::LoadScene("P1", Record());
  EXPECT_TRUE(SceneHelper::IsSwapping());
  Step(120);
  // The refused call's "swap false" comes first, ahead of the load of the swap that is still
  // running, which then ends undisturbed.
  EXPECT_THAT(events, ElementsAre("swap false", "loaded Garage", "swap true", "completed active=Garage"));
  EXPECT_TRUE(Logged("the swap to 'P1' is refused while the swap to 'Garage' runs"));
  EXPECT_FALSE(SceneHelper::IsSwapping());
  // Once it has ended, the next swap runs.
  SwapTo("P1");
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P1"));
}

TEST_F(SceneHelperTest, IsLoadedReadsFalseInTheFrameOfALoadAndTrueFromTheNext) {
  // Starts true so that the false read later also proves that the hook ran.
  bool duringLoad = true;
  engine::SceneManager::sceneLoaded().Add(&duringLoad, [&](engine::SceneHandle, engine::LoadSceneMode) {
    duringLoad = SceneHelper::isLoaded();
  });
  engine::SceneManager::LoadScene(2, engine::LoadSceneMode::Additive);
  Step();
  EXPECT_FALSE(duringLoad);
  EXPECT_FALSE(SceneHelper::isLoaded());
  Step();
  EXPECT_TRUE(SceneHelper::isLoaded());
}

TEST_F(SceneHelperTest, WithoutAnInstanceTheStaticSwapDoesNothing) {
  engine::Destroy(engine::GameObject::Find("SceneHelper"));
  Step();
  SwapTo("Garage");
  // Not even the callback is called, so a caller that waits for a result gets none in this case.
  EXPECT_TRUE(events.empty());
  EXPECT_THAT(Loaded(), ElementsAre("Main"));
}

}  // namespace
}  // namespace tarmac::test
