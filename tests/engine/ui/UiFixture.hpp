/*
 * Builds the scene that the UI tests share and the helpers that fill it. UiTest sets the display
 * size and creates the canvas in its constructor; Widget creates an object with a RectTransform
 * under a given parent or the canvas, and Panel and MakeButton add components on top of it.
 * PointerProbe is a component that writes the pointer events it receives to a log owned by the
 * test.
 */
#pragma once
// A screen to click on: a 1080 x 1920 display with one overlay canvas, helpers that place widgets
// by their centre offset from the screen's centre (540, 960), and a probe that records pointer
// events as "kind:name".
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

class PointerProbe : public engine::MonoBehaviour,
                     public engine::ui::PointerDownHandler,
                     public engine::ui::PointerUpHandler,
                     public engine::ui::PointerClickHandler,
                     public engine::ui::PointerEnterHandler,
                     public engine::ui::PointerExitHandler,
                     public engine::ui::BeginDragHandler,
                     public engine::ui::DragHandler,
                     public engine::ui::EndDragHandler {
 public:
  // The log is borrowed, not owned, and is written without a null check: it must exist and outlive
  // the probe.
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
  void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
  void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }
  void OnPointerEnter(engine::ui::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(engine::ui::PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(engine::ui::PointerEventData&) override { Note("begin"); }
  void OnDrag(engine::ui::PointerEventData& d) override {
    Note("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(engine::ui::PointerEventData&) override { Note("end"); }

  // Movement of the latest drag event; each new one overwrites it, so it is not a total.
  engine::Vector2 lastDelta;

 private:
  void Note(const char* kind) { log_->push_back(std::string(kind) + ":" + name()); }
  std::vector<std::string>* log_;
};

class UiTest : public EngineTest {
 public:
  // Half of 1080 x 1920. It is a constant, so it no longer marks the centre once a test sets
  // another display size.
  static constexpr engine::Vector2 kCentre{540.0f, 960.0f};

  UiTest() {
    // GoogleTest builds a new fixture for each test, so this also undoes a size set by the test
    // before.
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    canvasObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  }

  // The cast is unchecked. It holds for objects created with a RectTransform, as Widget and the
  // constructor do; on an object with another transform it would be undefined behaviour.
  engine::ui::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::ui::RectTransform*>(go->transform()); }

  // A widget of `size` centred at `offset` from the centre of its parent's rect.
  engine::GameObject* Widget(const std::string& name, engine::GameObject* parent, engine::Vector2 offset = {},
                             engine::Vector2 size = {200.0f, 100.0f}) {
    // A null parent means the canvas, so a widget made here never ends up outside it.
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, (parent ? parent : canvasObject)->transform());
    Rect(go)->set_sizeDelta(size);
    Rect(go)->set_anchoredPosition(offset);
    return go;
  }

  // A panel with an image that takes hits.
  engine::GameObject* Panel(const std::string& name, engine::GameObject* parent = nullptr, engine::Vector2 offset = {},
                            engine::Vector2 size = {1080.0f, 1920.0f}) {
    // With the default size the panel fills the whole screen and can cover widgets made before it.
    auto* go = Widget(name, parent, offset, size);
    go->AddComponent<engine::ui::Image>();
    return go;
  }

  // A button with an image that counts its clicks.
  engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 offset, int* clicks) {
    auto* go = Widget(name, parent, offset);
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    // The lambda copies the pointer, not the count, so the integer must live as long as the button
    // can be clicked.
    button->onClick.Bind([clicks] { ++*clicks; });
    return button;
  }

  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace tarmac::test
