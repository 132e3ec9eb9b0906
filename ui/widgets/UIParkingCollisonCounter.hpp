#pragma once
// Parking hits left, "left/allowed", from the player car's CURRENTQUESTVALUE (hits so far) and
// TARGETQUESTVALUE (hits allowed; none set counts as 5).
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class TextBase;
}

class UIParkingCollisonCounter : public engine::MonoBehaviour {
 public:
  static constexpr float kDefaultTarget = 5.0f;

  std::string format = "0";
  engine::Ref<engine::ui::TextBase> textValue;
  float target = kDefaultTarget;
  float current = kDefaultTarget;

  void OnEnable() override;
  void OnDisable() override;

  void OnTargetUpdate(float v);
  void OnValueUpdate(float v);

 private:
  void Redraw();
};
