#pragma once
// Shows the player car's race position on a label as an ordinal: "1st", "2nd", "3rd", "4th"...
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextBase.hpp"

class PlayerOrderBringer : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> textValue;

  // `order` is the 0-based position.
  void ShowValue(float order);

  void OnEnable() override;
  void OnDisable() override;
};
