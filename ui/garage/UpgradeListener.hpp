#pragma once
// The garage's upgrade panel: one upgrade row per track of the vehicle the catalogue announced last
// (the current vehicle until then), the rows beyond its tracks hidden; it refills on every vehicle
// announcement and every upgrade.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UIUpgradeItem;
class UpgradeItem;
class VehicleBase;

class UpgradeListener : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<UIUpgradeItem>> upgradesItems;  // track order

  VehicleBase* shown() const { return shown_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnVehicleChanged(VehicleBase* vehicle);
  void OnUpgradeChanged(UpgradeItem* track);
  void Fill(VehicleBase* vehicle);

  VehicleBase* shown_ = nullptr;  // a catalogue item of the data hub, alive for the run
};
