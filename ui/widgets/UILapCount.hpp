#pragma once
// The lap counter of a race: "lap/total" from the player car's LAP statistic, the total from the
// scene's mode data. In races of two laps or more the lap banner announces each new lap.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class TextBase;
}

class UILapCount : public engine::MonoBehaviour {
 public:
  static constexpr float kBannerSeconds = 3.0f;

  engine::Ref<engine::ui::TextBase> textValue;
  int totalLap = 3;

  void OnEnable() override;
  void OnDisable() override;

  // `v` laps completed.
  void OnValueUpdate(float v);
};
