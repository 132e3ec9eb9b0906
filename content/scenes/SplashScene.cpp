/*
 * Creates the long-lived objects of the first scene in one pass and hands control on to the
 * start-up object. Build runs straight through: the state machine and interface, the audio
 * listener, the data hub with its templates, then analytics, tracking, consent, the update panel
 * and the ads facade. StartUp::Build comes last, so the objects above exist before the start-up
 * object is made. SetTemplates takes the hub as a parameter and touches nothing else, so it also
 * works on a hub made outside this scene.
 */
#include "content/scenes/SplashScene.hpp"

#include <memory>
#include <optional>

#include "ads/AdsManager.hpp"
#include "ads/startup/ATTHelper.hpp"
#include "ads/startup/UMP.hpp"
#include "cars/AudioListenerTarget.hpp"
#include "content/DefaultCatalogues.hpp"
#include "content/interface/AppInterface.hpp"
#include "content/scenes/StartUp.hpp"
#include "data/DataManager.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "framework/GameStateManager.hpp"
#include "services/AppsFlyerHelper.hpp"
#include "services/FirebaseManager.hpp"
#include "services/InAppUpdate.hpp"

namespace {

// Moves the catalogue into shared ownership. An empty optional becomes a null pointer, so the hub
// can tell a catalogue that failed to load from one with no items.
template <class T>
std::shared_ptr<T> Shared(std::optional<T> catalogue) {
  return catalogue ? std::make_shared<T>(std::move(*catalogue)) : nullptr;
}

// The in-app update panel: hidden until the start-up finds an update, then an update and a later
// button and a status line.
void BuildUpdatePanel() {
  engine::GameObject* root = engine::GameObject::Create("InAppUpdate");
  // Kept inactive while the fields are filled, so that the panel's component does not wake before
  // its buttons and status line are set.
  root->SetActive(false);
  engine::GameObject* content = engine::GameObject::Create("Content", root->transform());
  auto* panel = root->AddComponent<InAppUpdate>();
  panel->content = content;
  panel->updateButton = engine::GameObject::Create("Update", content->transform())->AddComponent<engine::ui::Button>();
  panel->laterButton = engine::GameObject::Create("Later", content->transform())->AddComponent<engine::ui::Button>();
  panel->updateStatus = engine::GameObject::Create("Status", content->transform())->AddComponent<engine::ui::Text>();
  root->SetActive(true);
}

}  // namespace

void SplashScene::SetTemplates(DataManager& hub) {
  hub.bundleVersion = kBundleVersion;
  hub.stageDatas = Shared(DefaultCatalogues::Stages());
  hub.vehicleDatas = Shared(DefaultCatalogues::Vehicles());
  hub.wheelDatas = Shared(DefaultCatalogues::Wheels());
  hub.painDatas = Shared(DefaultCatalogues::Paints());
}

void SplashScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  AppInterface::Build();
  engine::GameObject* listener = engine::GameObject::Create("AudioListener");
  listener->AddComponent<engine::AudioListener>();
  listener->AddComponent<AudioListenerTarget>();
  // The hub loads when it starts, before the scene's first update; its templates are in place by then.
  SetTemplates(*engine::GameObject::Create("DataManager")->AddComponent<DataManager>());
  engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  engine::GameObject* tracking = engine::GameObject::Create("ATTHelper");
  tracking->AddComponent<AppsFlyerHelper>();
  tracking->AddComponent<ATTHelper>();
  engine::GameObject::Create("UMP")->AddComponent<UMP>();
  BuildUpdatePanel();
  // The facade is optional here: when no prefab is found at the path, the scene goes on without
  // it.
  if (const auto* facade = engine::Resources::Load<engine::Prefab>(AdsManager::kTemplatePath)) engine::Instantiate(facade);
  StartUp::Build();
}
