/*
 * Assembles the facade's object in code, in place of a designer's template: the facade component,
 * its overlay and the three network adapters, wired together through their public fields.
 * Registration ties the builder to the path in AdsManager::kTemplatePath, and it has to happen
 * before AdsManager::CheckInstance first needs a template, since that call throws when it finds
 * none.
 */
#include "ads/AdsManagerTemplate.hpp"

#include "ads/AdsManager.hpp"
#include "ads/AdsToast.hpp"
#include "ads/adapters/AdmobAppOpen.hpp"
#include "ads/adapters/AdmobHelper.hpp"
#include "ads/adapters/AdmobMrec.hpp"
#include "ads/adapters/IronHelper.hpp"
#include "ads/adapters/MaxHelper.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace {

// The overlay: its panel holding the loading picture, the message and the progress bar. Its parts
// are in place before it wakes, as on a designer's template.
AdsToast* BuildOverlay(engine::GameObject* owner) {
  engine::GameObject* go = engine::GameObject::Create("AdsToast", owner->transform());
  // Kept inactive while the parts are added, so that AdsToast does not wake with empty fields; the
  // activation at the end lets it start complete.
  go->SetActive(false);
  engine::GameObject* content = engine::GameObject::Create("Content", go->transform());
  engine::GameObject* loading = engine::GameObject::Create("Loading", content->transform());
  auto* toast = go->AddComponent<AdsToast>();
  toast->content = content;
  toast->loadingObject = loading;
  toast->loadingImage = loading->AddComponent<engine::ui::Image>();
  // Message and slider hang under the content panel beside the loading picture, not under it, so
  // the picture can be switched without them.
  toast->message = engine::GameObject::Create("Message", content->transform())->AddComponent<engine::ui::Text>();
  toast->loadingSlider = engine::GameObject::Create("Slider", content->transform())->AddComponent<engine::ui::Slider>();
  go->SetActive(true);
  return toast;
}

}  // namespace

engine::GameObject* BuildAdsManager(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("AdsManager", parent);
  auto* manager = go->AddComponent<AdsManager>();
  manager->adsToast = BuildOverlay(go);
  manager->iron = go->AddComponent<IronHelper>();
  manager->max = go->AddComponent<MaxHelper>();
  // The concrete pointer is kept because the rectangle and app-open parts, each on a child object
  // of its own, are wired to it before the facade receives the adapter.
  auto* admob = go->AddComponent<AdmobHelper>();
  admob->mRec = engine::GameObject::Create("AdmobMrec", go->transform())->AddComponent<AdmobMrec>();
  admob->appOpen = engine::GameObject::Create("AdmobAppOpen", go->transform())->AddComponent<AdmobAppOpen>();
  manager->admob = admob;
  return go;
}

void RegisterAdsManagerTemplate() { engine::Resources::RegisterPrefab(AdsManager::kTemplatePath, &BuildAdsManager); }
