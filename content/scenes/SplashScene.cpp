#include "content/scenes/SplashScene.hpp"

#include <memory>
#include <optional>

#include "cars/AudioListenerTarget.hpp"
#include "content/DefaultCatalogues.hpp"
#include "content/interface/AppInterface.hpp"
#include "content/scenes/StartUp.hpp"
#include "data/DataManager.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/GameObject.hpp"
#include "framework/GameStateManager.hpp"

namespace {

template <class T>
std::shared_ptr<T> Shared(std::optional<T> catalogue) {
  return catalogue ? std::make_shared<T>(std::move(*catalogue)) : nullptr;
}

}  // namespace

void SplashScene::SetTemplates(DataManager& hub) {
  hub.bundleVersion = kBundleVersion;
  hub.stageDatas = Shared(DefaultCatalogues::Stages());
  hub.vehicleDatas = Shared(DefaultCatalogues::Vehicles());
  hub.wheelDatas = Shared(DefaultCatalogues::Wheels());
  hub.painDatas = Shared(DefaultCatalogues::Paints());
  hub.miniMissionDatas = Shared(DefaultCatalogues::MiniMissions());
}

void SplashScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  AppInterface::Build();
  engine::GameObject* listener = engine::GameObject::Create("AudioListener");
  listener->AddComponent<engine::AudioListener>();
  listener->AddComponent<AudioListenerTarget>();
  // The hub loads when it starts, before the scene's first update; its templates are in place by then.
  SetTemplates(*engine::GameObject::Create("DataManager")->AddComponent<DataManager>());
  engine::GameObject::Create("StartUp")->AddComponent<StartUp>();
}
