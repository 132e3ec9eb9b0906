#include "content/scenes/CityScene.hpp"

#include "engine/core/GameObject.hpp"

void CityScene::Build(engine::Scene& /*scene*/) { engine::GameObject::Create(kRootName); }
