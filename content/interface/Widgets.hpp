#pragma once
// Small builders of the interface's widgets, as a designer lays them out: each widget is a rect of a
// size centred at an offset from its parent's centre.
#include <string>

#include "engine/math/Vector.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Slider;
class TextLabel;
class Toggle;
}  // namespace engine::ui

namespace widgets {

engine::ui::RectTransform* RectOf(engine::GameObject* go);
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                         engine::Vector2 size);
// A rect with an image that takes touches (a panel's background blocks what lies behind it).
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                          engine::Vector2 size);
engine::ui::TextLabel* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                             engine::Vector2 size, const std::string& text = "");
// A button with its caption label, named "Text", below it.
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                           const std::string& caption, engine::ui::TextLabel** captionLabel = nullptr);
engine::ui::Slider* Slider(const std::string& name, engine::GameObject* parent, engine::Vector2 offset);
engine::ui::Toggle* Toggle(const std::string& name, engine::GameObject* parent, engine::Vector2 offset);

}  // namespace widgets
