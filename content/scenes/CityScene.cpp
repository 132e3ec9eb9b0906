#include "content/scenes/CityScene.hpp"

#include "content/scenes/CityCamera.hpp"
#include "engine/core/GameObject.hpp"

void CityScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  CityCamera::Build(root->transform());
}
