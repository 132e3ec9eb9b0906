#pragma once
// An overlay with every part: the panel, the loading picture's group with its image and fitter, the
// message label and the progress bar.
#include "ads/AdsToast.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace tarmac::test {

struct AdsToastScene {
  AdsToastScene() {
    engine::GameObject* root = engine::GameObject::Create("AdsToast");
    content = engine::GameObject::Create("Content", root->transform());
    loading = engine::GameObject::Create("Loading", content->transform());
    image = loading->AddComponent<engine::ui::Image>();
    fitter = loading->AddComponent<engine::ui::AspectRatioFitter>();
    label = engine::GameObject::Create("Message", content->transform())->AddComponent<engine::ui::Text>();
    slider = engine::GameObject::Create("Slider", content->transform())->AddComponent<engine::ui::Slider>();
    // Parts are set before the component wakes, as a designer's template has them.
    root->SetActive(false);
    toast = root->AddComponent<AdsToast>();
    toast->content = content;
    toast->loadingObject = loading;
    toast->loadingImage = image;
    toast->aspectRatioFitter = fitter;
    toast->message = label;
    toast->loadingSlider = slider;
    root->SetActive(true);
  }

  bool up() const { return content->activeSelf(); }
  std::string text() const { return label->text(); }

  AdsToast* toast;
  engine::GameObject* content;
  engine::GameObject* loading;
  engine::ui::Image* image;
  engine::ui::AspectRatioFitter* fitter;
  engine::ui::Text* label;
  engine::ui::Slider* slider;
};

}  // namespace tarmac::test
