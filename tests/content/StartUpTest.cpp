// The default game from its first scene: start-up goes on to the main scene and adds the city beside
// it as the active scene; the scenes the app flow names are registered in the build, and its Main
// swaps the garage in for the city.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/DefaultContent.hpp"
#include "content/scenes/CityScene.hpp"
#include "content/scenes/GarageScene.hpp"
#include "content/scenes/MainScene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameManager.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using ::testing::ElementsAre;

class StartUpTest : public EngineTest {};

TEST_F(StartUpTest, TheFirstSceneGoesOnToTheMainSceneAndTheCity) {
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  Step(600);
  ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).name(), MainScene::kName);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), CityScene::kName);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), CityScene::kName);
  // The city reads the navigation mesh the build baked from it instead of building one.
  const std::vector<std::string> lines = log->messages();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& m) { return m.rfind("NavMesh read from its bake: ", 0) == 0; }));

  // The play scene the flow names is a scene of the build, and Main swaps the garage in for it.
  GameManager* flow = GameManager::instance();
  ASSERT_NE(flow, nullptr);
  EXPECT_THAT(flow->playScenes, ElementsAre(CityScene::kName));
  GameStateManager::Main();
  Step(180);
  ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), GarageScene::kName);
  GameStateManager::Init();
  Step(180);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), CityScene::kName);
}

}  // namespace
}  // namespace tarmac::test
