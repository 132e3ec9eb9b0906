/*
 * Writes each speed it receives into the label, and does nothing while none is set.
 */
#include "cars/SpeedMeter.hpp"

#include "engine/text/NumberFormat.hpp"

void SpeedMeter::SetTextSpeed(float speed) {
  if (engine::ui::TextBase* label = speedText.get()) label->set_text(engine::text::ToString(speed, "00"));
}
