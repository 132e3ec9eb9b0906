/*
 * Ties a slider to the upgrade levels of the current vehicle in both directions. Moving the slider
 * writes its value to each track and redraws the panel. A vehicle announcement redraws it from the
 * top-speed track, whose level stands for the whole vehicle.
 */
#include "ui/garage/VehicleStatsDebuger.hpp"

#include "data/DataManager.hpp"
#include "data/UpgradeItem.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"

// The slider is bound once here, while the catalogue event is held only between enable and
// disable.
void VehicleStatsDebuger::Awake() {
  if (engine::ui::Slider* slider = levelSlider.get())
    slider->onValueChanged.Bind(this, &VehicleStatsDebuger::OnValueChange);
}

void VehicleStatsDebuger::OnEnable() {
  VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicles) return;
  VehicleDatas::OnChanged().Add(this, &VehicleStatsDebuger::OnVehicleChanged);
  UpdateInfo(vehicles->current());
}

void VehicleStatsDebuger::OnDisable() {
  if (DataManager::VehicleDatas()) VehicleDatas::OnChanged().Remove(this, &VehicleStatsDebuger::OnVehicleChanged);
}

void VehicleStatsDebuger::OnValueChange(float value) {
  VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* vehicle = vehicles ? vehicles->current() : nullptr;
  if (!vehicle) return;
  // The cast drops the fraction, so a slider value of 3.7 sets level 3.
  for (UpgradeItem& track : vehicle->upgrade()) track.set_currentLevel(static_cast<std::int32_t>(value));
  UpdateInfo(vehicle);
}

void VehicleStatsDebuger::UpdateInfo(VehicleBase* vehicle) {
  UpgradeItem* track = vehicle ? vehicle->topSpeed() : nullptr;
  // Without a vehicle or a top-speed track the panel keeps what it last showed.
  if (!track) return;
  const std::int32_t level = track->currentLevel();
  engine::ui::Slider* slider = levelSlider.get();
  // The range comes before the value below, so that the level is placed on the scale of this
  // vehicle's track.
  if (slider) slider->set_maxValue(static_cast<float>(track->maxLevel));
  if (engine::ui::TextLabel* label = levelText.get()) label->set_text("CAR LEVEL " + engine::text::ToString(level));
  // Following another vehicle must not level its other tracks: the slider moves without telling.
  if (slider && static_cast<std::int32_t>(slider->value()) != level) slider->SetValueWithoutNotify(static_cast<float>(level));
}
