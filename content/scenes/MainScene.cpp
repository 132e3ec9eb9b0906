#include "content/scenes/MainScene.hpp"

#include "content/scenes/CityScene.hpp"
#include "content/scenes/GarageScene.hpp"
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/SceneHelper.hpp"

void MainScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject::Create("SceneHelper")->AddComponent<SceneHelper>();
  engine::GameObject::Create(kGameManagerName)
      ->AddComponent<GameManager>(GarageScene::kName, std::vector<std::string>{CityScene::kName});
}
