/*
 * Shows one upgrade track as texts and two bars, and listens for upgrades between enable and
 * disable so that the display follows them. FillData stores the track it is given, and the event
 * handler calls it again with the stored one.
 */
#include "ui/garage/UIUpgradeInfo.hpp"

#include <string>

#include "data/UpgradeItem.hpp"
#include "data/VehicleBase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

void SetLabel(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

void SetBar(const engine::Ref<engine::Transform>& bar, float fill) {
  if (engine::Transform* t = bar.get()) t->set_localScale({fill, 1.0f, 1.0f});
}

}  // namespace

void UIUpgradeInfo::OnEnable() { VehicleBase::OnUpgradeChanged().Add(this, &UIUpgradeInfo::OnUpgradeChanged); }
void UIUpgradeInfo::OnDisable() { VehicleBase::OnUpgradeChanged().Remove(this, &UIUpgradeInfo::OnUpgradeChanged); }

void UIUpgradeInfo::OnUpgradeChanged(UpgradeItem* track) {
  // Tracks are matched by id, not by address, and the refill reads the stored `data` rather than
  // the announced track.
  if (track && data && track->id == data->id) FillData(data);
}

void UIUpgradeInfo::FillData(UpgradeItem* track) {
  // Null keeps the stored track and just redraws it.
  if (track) data = track;
  if (!data) return;
  SetLabel(nameLabel, engine::text::ToUpperInvariant(data->name));
  SetLabel(changeLabel, "+" + engine::text::ToString(data->changedValue(), "#0.0"));
  SetLabel(currentLabel, engine::text::ToString(data->currentValue(), currentFormat));
  SetLabel(maxLabel, engine::text::ToString(data->maxValue(), currentFormat));
  // With `max` 450, a maximum of 360 and a current value of 225 scale the bars to 0.8 and 0.5. The
  // ratio is not clamped here, and `max` must not be zero.
  SetBar(sliderUpdate, data->maxValue() / max);
  SetBar(sliderCurrent, data->currentValue() / max);
}
