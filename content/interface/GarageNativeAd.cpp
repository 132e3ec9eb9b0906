/*
 * Requests the garage's native ad and creates the object that shows it when none is found.
 * RequestAd looks for an AdmobNativeUI, builds one if needed and asks it to load, so later
 * requests can reuse the same object. The builder leaves the ad's frame switched off.
 */
#include "content/interface/GarageNativeAd.hpp"

#include "ads/adapters/AdmobNativeUI.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Creates a named child and returns its new component, ready to be stored in a field of the unit.
template <class T>
T* Widget(const char* name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
}

}  // namespace

engine::GameObject* BuildGarageNativeAd() {
  engine::GameObject* go = engine::GameObject::Create("GarageNativeAd");
  // The widgets and values are in place before the component wakes, as on a designer's object.
  go->SetActive(false);
  auto* unit = go->AddComponent<AdmobNativeUI>();
  unit->_adUnitIdAndroidList = {"standin-android-native-1", "standin-android-native-2"};
  unit->_adUnitIdIPhoneList = {"standin-ios-native-1", "standin-ios-native-2"};
  unit->placementName = "garage";
  unit->isAutoReload = true;

  engine::GameObject* frame = engine::GameObject::Create("Frame", go->transform());
  // Stays off when the root is switched on below, so the ad's texts and images remain hidden until
  // the frame itself is switched on.
  frame->SetActive(false);
  unit->containter = frame;
  unit->adHeadLine = Widget<engine::ui::Text>("Headline", frame);
  unit->advertiser = Widget<engine::ui::Text>("Advertiser", frame);
  unit->adBody = Widget<engine::ui::Text>("Body", frame);
  unit->adIcon = Widget<engine::ui::Image>("Icon", frame);
  unit->adIconAspectRatioFitter = unit->adIcon->gameObject()->AddComponent<engine::ui::AspectRatioFitter>();
  unit->adChoice = Widget<engine::ui::Image>("AdChoices", frame);
  unit->adImage = Widget<engine::ui::Image>("Image", frame);
  unit->adImageAspectRatioFitter = unit->adImage->gameObject()->AddComponent<engine::ui::AspectRatioFitter>();
  // A child of the root and not of the frame, so switching the frame doesn't affect this collider.
  unit->adImageCollider = Widget<engine::BoxCollider>("ImageArea", go);
  engine::GameObject* action = engine::GameObject::Create("CallToAction", frame->transform());
  unit->callToAction = action;
  unit->callToActionText = Widget<engine::ui::Text>("Text", action);
  engine::GameObject* install = engine::GameObject::Create("Install", frame->transform());
  // Has its own switch, so stars, store and price can stay hidden while the rest of the frame
  // shows.
  install->SetActive(false);
  unit->installGroup = install;
  unit->starRatingFill = Widget<engine::ui::Image>("Stars", install);
  unit->store = Widget<engine::ui::Text>("Store", install);
  unit->price = Widget<engine::ui::Text>("Price", install);
  go->SetActive(true);
  return go;
}

void GarageNativeAdView::RequestAd() {
  // The search goes by type and not by placement name.
  auto* unit = engine::FindObjectOfType<AdmobNativeUI>();
  if (!unit) unit = BuildGarageNativeAd()->GetComponent<AdmobNativeUI>();
  unit->LoadAd();
}
