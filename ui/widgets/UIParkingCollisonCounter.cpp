/*
 * Stores two quest values as they arrive, in either order, and rebuilds the whole label after each
 * one. Enabling puts both back to the default before it adds the listeners, so the label starts at
 * "0/5" and the reset can't overwrite a value they deliver.
 */
#include "ui/widgets/UIParkingCollisonCounter.hpp"

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/TextBase.hpp"

void UIParkingCollisonCounter::OnEnable() {
  target = kDefaultTarget;
  current = kDefaultTarget;
  Redraw();
  Player::RegisterValueUpdateListener(PlayerStatisticsId::TARGETQUESTVALUE, this,
                                      [this](float v) { OnTargetUpdate(v); }, this);
  Player::RegisterValueUpdateListener(PlayerStatisticsId::CURRENTQUESTVALUE, this,
                                      [this](float v) { OnValueUpdate(v); }, this);
}

void UIParkingCollisonCounter::OnDisable() {
  Player::RemoveValueUpdateListener(PlayerStatisticsId::TARGETQUESTVALUE, this);
  Player::RemoveValueUpdateListener(PlayerStatisticsId::CURRENTQUESTVALUE, this);
}

void UIParkingCollisonCounter::OnTargetUpdate(float v) {
  target = v;
  Redraw();
}

void UIParkingCollisonCounter::OnValueUpdate(float v) {
  current = v;
  Redraw();
}

void UIParkingCollisonCounter::Redraw() {
  // The fallback is written to the field, so both halves of the label use it. With target 5 and
  // current 3 the label reads "2/5".
  if (target == 0.0f) target = kDefaultTarget;
  if (engine::ui::TextBase* label = textValue.get())
    label->set_text(engine::text::ToString(target - current, format) + "/" + engine::text::ToString(target, format));
}
