/*
 * Moves a progress slider at once or by a tween.
 */
#include "ui/widgets/UILevelProcess.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/WidgetTweens.hpp"

void UILevelProcess::Awake() {
  if (!slider) slider = GetComponent<engine::ui::Slider>();
}

void UILevelProcess::set_process(float value) {
  _process = value;
  if (engine::ui::Slider* s = slider.get()) s->set_value(value);
}

void UILevelProcess::SetProcess(float value, float time) {
  engine::ui::Slider* s = slider.get();
  if (!s) return;
  // Finishes the old move before the new one starts, so two tweens don't drive the slider
  // together.
  engine::Tweens::Complete(s);
  engine::ui::DOValue(s, value, time);
}
