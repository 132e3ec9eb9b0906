#include "content/DefaultContent.hpp"

#include "content/scenes/SplashScene.hpp"
#include "engine/scene/SceneManager.hpp"

void RegisterDefaultContent() {
  engine::SceneManager::buildSettings().Add(SplashScene::kBuildIndex, SplashScene::kName, &SplashScene::Build);
}
