#pragma once
// Teleports left, "x<n>", from the player car's TELEPORTCOUNT statistic. A teleport needs more than
// one left, so the teleport button works only then.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
class TextBase;
}  // namespace engine::ui

class UITeleportCount : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> textValue;
  engine::Ref<engine::ui::Button> button;

  void OnEnable() override;
  void OnDisable() override;

  void OnValueUpdate(float v);
};
