#include "ads/AdsManagerTemplate.hpp"

#include "ads/AdsManager.hpp"
#include "engine/resources/Resources.hpp"

engine::GameObject* BuildAdsManager(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("AdsManager", parent);
  go->AddComponent<AdsManager>();
  return go;
}

void RegisterAdsManagerTemplate() { engine::Resources::RegisterPrefab(AdsManager::kTemplatePath, &BuildAdsManager); }
