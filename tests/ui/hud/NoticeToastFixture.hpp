#pragma once
// The notice toast as the interface root holds it: a fading animator with the toast, its label and
// icon, a touch blocker that is not the toast's child, and two long sound clips whose plays can be
// counted. It joins the interface root of the test, or makes one.
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"
#include "ui/hud/UIToast.hpp"

namespace tarmac::test {

class NoticeToastScene {
 public:
  NoticeToastScene() {
    engine::Transform* root = UIAnimManager::instance() ? UIAnimManager::instance()->transform() : nullptr;
    if (!root) {
      auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("UIRoot");
      static_cast<engine::ui::RectTransform*>(go->transform())->set_sizeDelta({1080.0f, 1920.0f});
      root = go->AddComponent<UIAnimManager>()->transform();
    }
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("UIToast", root);
    go->SetActive(false);
    anim = go->AddComponent<UIAnim>();
    anim->animationIn = AnimType::FadeIn;
    anim->animationOut = AnimType::FadeOut;
    label = engine::GameObject::CreateWith<engine::ui::RectTransform>("Message", go->transform())
                ->AddComponent<engine::ui::Text>();
    image = engine::GameObject::CreateWith<engine::ui::RectTransform>("Icon", go->transform())
                ->AddComponent<engine::ui::Image>();
    blocker = engine::GameObject::CreateWith<engine::ui::RectTransform>("DisableTouch", root);
    blocker->SetActive(false);
    toast = go->AddComponent<UIToast>();
    toast->anim = anim;
    toast->message = label;
    toast->icon = image;
    toast->disableTouch = blocker;
    toast->soundNotice = &notice;
    toast->soundLoading = &loading;
    go->SetActive(true);
  }

  // Plays of the clip that are still sounding.
  static int Plays(const engine::AudioClip& clip) {
    int plays = 0;
    for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
      plays += source->clip() == &clip ? 1 : 0;
    return plays;
  }
  bool up() const { return UIToast::Status() == UIAnimStatus::IsShowing || UIToast::Status() == UIAnimStatus::IsShow; }
  const std::string& text() const { return label->text(); }

  engine::AudioClip notice{"toast_notice", 30.0f};
  engine::AudioClip loading{"toast_loading", 30.0f};
  UIToast* toast = nullptr;
  UIAnim* anim = nullptr;
  engine::ui::Text* label = nullptr;
  engine::ui::Image* image = nullptr;
  engine::GameObject* blocker = nullptr;
};

}  // namespace tarmac::test
