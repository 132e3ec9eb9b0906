// The simpler switcher: the showroom on Main, the play scene on Init, one load and one unload at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/LoadScene.hpp"
#include "tests/gameplay/SceneFixture.hpp"

namespace tarmac::test {
namespace {

using ::testing::ElementsAre;

// Drives the scene switcher through game states and reads the outcome from the loaded scenes and
// the recorded events. The builder of Main is set before StartInMain, so the loader has its two
// scene names before a state is announced.
class LoadSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    buildMain = [](engine::Scene&) {
      auto* loader = engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
      loader->gameplayScene = "P1";
      loader->showRoomName = "Garage";
    };
    StartInMain();
  }
};

TEST_F(LoadSceneTest, MainBringsTheShowroomAndInitSwapsThePlaySceneIn) {
  GameStateManager::Main();
  Step(10);
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
  GameStateManager::Init();
  Step(10);
  EXPECT_THAT(Loaded(), ElementsAre("Main", "P1"));
  EXPECT_THAT(events, ElementsAre("loaded Garage", "unloaded Garage", "loaded P1"));
}

TEST_F(LoadSceneTest, ALoadAskedForWhileOneRunsIsDropped) {
  GameStateManager::Main();
  // No frame passes after Main, so the showroom is still loading. This request is lost, not
  // queued: P1 is missing even ten frames later.
  GameStateManager::Init();
  Step(10);
  EXPECT_THAT(Loaded(), ElementsAre("Main", "Garage"));
}

TEST_F(LoadSceneTest, AnUnloadedSceneIsFoundAtPositionZeroAsNone) {
  int index = -1;
  EXPECT_TRUE(LoadScene::GetSceneByName("Main", index).IsValid());
  EXPECT_EQ(index, 0);
  // Reset so that the 0 must come from the call. Main gives 0 too, so only IsValid tells the two
  // apart.
  index = -1;
  EXPECT_FALSE(LoadScene::GetSceneByName("P1", index).IsValid());
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace tarmac::test
