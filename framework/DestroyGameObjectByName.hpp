#pragma once
// A tester button: its click destroys, at once, every active scene object whose name contains
// `gameObjectName`, frees unused resources and shows the notice "Destroy <destroyed>/<objects seen>
// with <name>" for 3 s. An empty name destroys nothing (it would match every object).
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
class TextBase;
}  // namespace engine::ui

class DestroyGameObjectByName : public engine::MonoBehaviour {
 public:
  std::string gameObjectName;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::TextBase> label;

  void OnClick();
  // Designer tool: takes the button on its own object and the first label below it when they are
  // not set, and shows `gameObjectName` on the label.
  void FillIn();

  void Awake() override;
};
