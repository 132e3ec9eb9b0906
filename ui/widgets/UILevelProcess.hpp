#pragma once
// The level panel's progress slider; its own slider when none is set.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Slider;
}

class UILevelProcess : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Slider> slider;

  float process() const { return _process; }
  // Always moves the slider, even to the value it holds.
  void set_process(float value);
  // Moves the slider to `value` over `time` s, ending any move still running.
  void SetProcess(float value, float time);

  void Awake() override;

 private:
  float _process = 0.0f;
};
