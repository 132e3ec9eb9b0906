#include "content/scenes/CityScene.hpp"

#include <optional>

#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"

void CityScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  auto* racing = engine::GameObject::Create("RacingManager", root->transform())->AddComponent<RacingManager>();
  const std::optional<CityLayout> city = CityLayout::Load(kLayout);
  if (!city) return;
  engine::GameObject* built = CityBuilder::Build(*city, root->transform());
  for (QuestZone* zone : built->GetComponentsInChildren<QuestZone>(true)) racing->questZones.emplace_back(zone);
}
