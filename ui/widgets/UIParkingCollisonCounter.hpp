#pragma once
// Parking hits, "hits/allowed": the quest posts the hits still allowed as the player car's
// CURRENTQUESTVALUE and the hits allowed as TARGETQUESTVALUE (none set counts as 5).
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
