#include "ui/widgets/UISpeedInfo.hpp"

#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"

// Without a top speed the gauge stays empty rather than taking an undefined fill.
void UISpeedInfo::set_speed(float value) {
  if (value == _speed) return;
  _speed = value;
  if (engine::ui::Image* gauge = speedImage.get()) gauge->set_fillAmount(_speedMax > 0.0f ? value / _speedMax : 0.0f);
  if (engine::ui::TextBase* label = speedValue.get()) label->set_text(engine::text::ToString(value, "#0"));
}
