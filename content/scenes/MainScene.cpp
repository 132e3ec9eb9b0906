#include "content/scenes/MainScene.hpp"

#include "content/scenes/CityScene.hpp"
#include "content/scenes/GarageScene.hpp"
#include <string>
#include <vector>

#include "data/GameStats.hpp"
#include "engine/core/GameObject.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/SceneHelper.hpp"

void MainScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject::Create("SceneHelper")->AddComponent<SceneHelper>();
  // The game-state analytics and the live play statistics, for the whole run.
  engine::GameObject::Create("GameStats")->AddComponent<GameStats>();
  engine::GameObject::Create(kGameManagerName)
      ->AddComponent<GameManager>(GarageScene::kName, std::vector<std::string>{CityScene::kName});
}
