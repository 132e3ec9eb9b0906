/*
 * Assembles the start-up object in code: the start-up sequence, its two ad units and the
 * birth-year screen. The whole tree is built under an inactive root and switched on at the end,
 * and the root is returned to the caller.
 */
#include "content/scenes/StartUp.hpp"

#include "ads/adapters/AdmobInterstitial.hpp"
#include "ads/adapters/AdmobMrec.hpp"
#include "ads/startup/AdsSplash.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace {

// Returns the new component rather than its object, so the result can go straight into a field.
// The parent must not be null.
template <class T>
T* Widget(const char* name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
}

// Uses the owner's object as parent, so the button must exist before its label is made.
engine::ui::Text* Label(engine::Component* owner) {
  return Widget<engine::ui::Text>("Text", owner->gameObject());
}

}  // namespace

engine::GameObject* StartUp::Build() {
  engine::GameObject* go = engine::GameObject::Create(kName);
  // The widgets are in place before the component wakes, as on a designer's object.
  go->SetActive(false);
  auto* splash = go->AddComponent<AdsSplash>();
  go->AddComponent<AdmobInterstitial>()->onCloseDestroyAd = true;
  go->AddComponent<AdmobMrec>();

  engine::GameObject* screen = engine::GameObject::Create("BirthYear", go->transform());
  splash->actionScreen = screen;
  splash->yearPrevButton = Widget<engine::ui::Button>("YearPrev", screen);
  splash->yearPrevButtonContent = Label(splash->yearPrevButton.get());
  splash->yearNextButton = Widget<engine::ui::Button>("YearNext", screen);
  splash->yearNextButtonContent = Label(splash->yearNextButton.get());
  splash->yearSelectContent = Widget<engine::ui::Text>("YearSelect", screen);
  splash->yearConfirmButton = Widget<engine::ui::Button>("YearConfirm", screen);
  engine::GameObject* notice = engine::GameObject::Create("ConsentNotice", screen->transform());
  splash->consentNotice = notice;
  splash->igreeToogle = Widget<engine::ui::Toggle>("Agree", notice);
  splash->privacyPolicyButton = Widget<engine::ui::Button>("PrivacyPolicy", notice);
  // Must stay after the last field assignment, since activation lets the components wake and use
  // their widgets.
  go->SetActive(true);
  return go;
}
