#pragma once
// The mission's time-left label, "mm:ss:fff", shown by the quest controller every frame of a running
// mission. It starts hidden.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class TextBase;
}

class UITimeout : public engine::MonoBehaviour {
 public:
  static UITimeout* instance();
  // Activates the label with the time left; nothing without a label.
  static void Show(float seconds);
  // The label's text for `seconds` left: minutes, seconds and milliseconds (hours are dropped).
  static std::string TimeText(float seconds);

  engine::Ref<engine::ui::TextBase> timeText;
  float timeSpan = 0.0f;  // s, the time last shown

  void Awake() override;
  void OnDestroy() override;
};
