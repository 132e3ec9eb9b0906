// The default game from its first scene: start-up goes on to the main scene, whose app flow brings in
// the garage beside it, with the scenes the flow names registered in the build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST_F(StartUpTest, TheFirstSceneGoesOnToTheMainSceneAndTheGarage) {
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  Step(600);
  ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).name(), MainScene::kName);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), GarageScene::kName);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Main);

  // The play scene the flow names is a scene of the build.
  GameManager* flow = GameManager::instance();
  ASSERT_NE(flow, nullptr);
  EXPECT_THAT(flow->playScenes, ElementsAre(CityScene::kName));
  GameStateManager::Init();
  Step(180);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), CityScene::kName);
}

}  // namespace
}  // namespace tarmac::test
