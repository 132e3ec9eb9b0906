#include "content/DefaultContent.hpp"

#include "content/CarModels.hpp"
#include "content/GameWiring.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

void RegisterDefaultContent() {
  WireGame();
  // The data assets are the JSON files of this folder.
  engine::Resources::SetContentRoot(TARMAC_CONTENT_DIR);
  CarModels::Register();
  engine::SceneManager::buildSettings().Add(SplashScene::kBuildIndex, SplashScene::kName, &SplashScene::Build);
}
