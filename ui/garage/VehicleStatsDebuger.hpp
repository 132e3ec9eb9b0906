#pragma once
// A developer panel: its slider sets every upgrade track of the current vehicle to one level (not
// saved) and its label shows the top-speed track's level ("CAR LEVEL 3"). It follows the current
// vehicle while enabled; without a vehicle catalogue it does nothing.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class VehicleBase;
namespace engine::ui {
class Slider;
class TextLabel;
}  // namespace engine::ui

class VehicleStatsDebuger : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Slider> levelSlider;
  engine::Ref<engine::ui::TextLabel> levelText;

  void OnValueChange(float value);
  void UpdateInfo(VehicleBase* vehicle);
  void OnVehicleChanged(VehicleBase* vehicle) { UpdateInfo(vehicle); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
