// The default game's play camera: the city's main camera with the camera manager, and the audio
// listener riding between the garage's music and the city's camera across the scene swaps.
#include <gtest/gtest.h>

#include "ads/startup/AdsSplash.hpp"
#include "cars/AudioListenerTarget.hpp"
#include "cars/GameplayCameraManager.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/CityScene.hpp"
#include "content/scenes/GarageScene.hpp"
#include "engine/core/Find.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "services/MusicManager.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

class CityCameraTest : public EngineTest {};

TEST_F(CityCameraTest, TheListenerGoesFromTheGarageMusicToTheCityCameraAndBack) {
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  for (int frame = 0; frame < 60 * 60 && AdsSplash::IsShowing(); ++frame) Step();
  ASSERT_FALSE(AdsSplash::IsShowing());
  // Start-up brings the city in beside the main scene; Main swaps the garage in for it.
  GameStateManager::Main();
  Step(180);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Main);
  ASSERT_EQ(engine::SceneManager::GetSceneAt(1).name(), GarageScene::kName);
  const engine::Ref<AudioListenerTarget> anchor = engine::FindObjectOfType<AudioListenerTarget>();
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->transform()->parent(), MusicManager::Transform());

  GameStateManager::Init();
  Step(180);
  ASSERT_EQ(engine::SceneManager::GetSceneAt(1).name(), CityScene::kName);
  const GameplayCameraManager* manager = GameplayCameraManager::instance();
  const engine::Camera* view = engine::Camera::main();
  ASSERT_TRUE(manager && view);
  ASSERT_TRUE(manager->chaseCamera);
  EXPECT_EQ(manager->chaseCamera->gameObject(), view->gameObject());
  EXPECT_TRUE(manager->startPosistion && manager->endPosistion);
  // The city's start-up readies the play once its car stands; a city without one is readied here.
  if (GameStateManager::CurrentState() == GameState::Init) GameStateManager::Ready();
  EXPECT_EQ(anchor->transform()->parent(), view->transform());
  EXPECT_EQ(anchor->transform()->localPosition(), engine::Vector3(0.0f, 1.0f, 3.0f));

  // Back to the garage: the city and its camera go, the listener stays with the music.
  GameStateManager::Main();
  Step(180);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), GarageScene::kName);
  EXPECT_EQ(GameplayCameraManager::instance(), nullptr);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->transform()->parent(), MusicManager::Transform());
}

}  // namespace
}  // namespace tarmac::test
