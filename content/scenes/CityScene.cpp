#include "content/scenes/CityScene.hpp"

#include <optional>

#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "engine/core/GameObject.hpp"

void CityScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  if (const std::optional<CityLayout> city = CityLayout::Load(kLayout)) CityBuilder::Build(*city, root->transform());
}
