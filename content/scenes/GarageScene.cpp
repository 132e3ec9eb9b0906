#include "content/scenes/GarageScene.hpp"

#include "engine/core/GameObject.hpp"

void GarageScene::Build(engine::Scene& /*scene*/) { engine::GameObject::Create(kShowRoomName); }
