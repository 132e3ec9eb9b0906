/*
 * Makes the basic widgets from which the interface is put together. Rect creates the object and
 * places it; Panel, Label, Button, Slider and Toggle add their components on top of it. Touches
 * are taken by the panel's image, while labels and checkmarks let them through, so a press on a
 * caption still reaches its button.
 */
#include "content/interface/Widgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"

namespace widgets {

// The cast is not checked: the object must have been created with a RectTransform, as Rect does.
engine::ui::RectTransform* RectOf(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                         engine::Vector2 size) {
  // A null parent is allowed and gives an object without a parent.
  auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent ? parent->transform() : nullptr);
  RectOf(go)->set_sizeDelta(size);
  RectOf(go)->set_anchoredPosition(offset);
  return go;
}

engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                          engine::Vector2 size) {
  engine::GameObject* go = Rect(name, parent, offset, size);
  go->AddComponent<engine::ui::Image>();
  return go;
}

engine::ui::TextLabel* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                             engine::Vector2 size, const std::string& text) {
  auto* label = Rect(name, parent, offset, size)->AddComponent<engine::ui::TextLabel>();
  label->set_text(text);
  label->raycastTarget = false;
  return label;
}

engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                           const std::string& caption, engine::ui::TextLabel** captionLabel) {
  // The caption's 260 by 90 rect leaves a margin of 10 on all four sides of the button.
  engine::GameObject* go = Panel(name, parent, offset, {280.0f, 110.0f});
  auto* button = go->AddComponent<engine::ui::Button>();
  engine::ui::TextLabel* label = Label("Text", go, {}, {260.0f, 90.0f}, caption);
  // The caption is handed out only on request; callers that never change it can leave the argument
  // out.
  if (captionLabel) *captionLabel = label;
  return button;
}

engine::ui::Slider* Slider(const std::string& name, engine::GameObject* parent, engine::Vector2 offset) {
  engine::GameObject* go = Panel(name, parent, offset, {520.0f, 60.0f});
  auto* slider = go->AddComponent<engine::ui::Slider>();
  // The fill starts at the full size of the panel and is handed to the slider, which needs its
  // rect.
  slider->set_fillRect(RectOf(Rect("Fill", go, {}, {520.0f, 60.0f})));
  return slider;
}

engine::ui::Toggle* Toggle(const std::string& name, engine::GameObject* parent, engine::Vector2 offset) {
  engine::GameObject* go = Panel(name, parent, offset, {120.0f, 80.0f});
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  auto* check = Rect("Checkmark", go, {}, {80.0f, 60.0f})->AddComponent<engine::ui::Image>();
  check->raycastTarget = false;
  // The toggle gets the checkmark as its graphic, apart from the panel image that takes the press.
  toggle->set_graphic(check);
  return toggle;
}

}  // namespace widgets
