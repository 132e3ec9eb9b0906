/*
 * Shows the values posted for valueId on a label while enabled, either as a plain number or split
 * into time parts.
 */
#include "cars/PlayerStatisticsBringer.hpp"

#include <cstdint>

#include "cars/Player.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/text/NumberFormat.hpp"

void PlayerStatisticsBringer::OnEnable() {
  // Gives the label a formatted zero to show until a value is posted.
  ShowValue(0.0f);
  Player::RegisterValueUpdateListener(valueId, this, [this](float value) { ShowValue(value); }, this);
}

void PlayerStatisticsBringer::OnDisable() { Player::RemoveValueUpdateListener(valueId, this); }

void PlayerStatisticsBringer::ShowValue(float value) {
  engine::ui::TextBase* label = textValue.get();
  if (!label) return;
  if (!isTimeValue) {
    label->set_text(engine::text::ToString(value, format));
    return;
  }
  // The components of a time span of `value` seconds, truncated to whole ticks of 100 ns; the
  // hours are not shown.
  const auto ticks = static_cast<std::int64_t>(static_cast<double>(value) * 1e7);
  const auto minutes = static_cast<int>(ticks / 600'000'000 % 60);
  const auto seconds = static_cast<int>(ticks / 10'000'000 % 60);
  const auto milliseconds = static_cast<int>(ticks / 10'000 % 1000);
  label->set_text(engine::text::Format(format, minutes, seconds, milliseconds));
}
