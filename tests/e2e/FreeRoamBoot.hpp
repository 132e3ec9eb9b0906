#pragma once
// The default game booted from the first scene into free roam, the player's car in hand: where the
// tests that drive the city itself start.
#include <gtest/gtest.h>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {

class FreeRoamBoot : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
    engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
    for (int i = 0; i < 3000 && GameStateManager::CurrentState() != GameState::Play; ++i) Step();
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
    Step(30);
    car = Player::playerController();
    ASSERT_TRUE(car);
  }

  PlayerControllerBase* car = nullptr;
};

}  // namespace tarmac::test
