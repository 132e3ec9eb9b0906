/*
 * Keeps a panel of upgrade rows in step with the vehicle catalogue. Vehicle and upgrade events
 * both end in Fill, which stores the vehicle and hands each row one of its tracks. The
 * subscriptions last from Awake to OnDestroy rather than following enable and disable.
 */
#include "ui/garage/UpgradeListener.hpp"

#include "data/DataManager.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "ui/garage/UIUpgradeItem.hpp"

void UpgradeListener::Awake() {
  VehicleDatas::OnChanged().Add(this, &UpgradeListener::OnVehicleChanged);
  VehicleBase::OnUpgradeChanged().Add(this, &UpgradeListener::OnUpgradeChanged);
}

void UpgradeListener::Start() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  // An announcement between Awake and Start has already filled the panel, and the current vehicle
  // must not replace it.
  if (!shown_ && vehicles) Fill(vehicles->current());
}

void UpgradeListener::OnDestroy() {
  VehicleDatas::OnChanged().Remove(this, &UpgradeListener::OnVehicleChanged);
  VehicleBase::OnUpgradeChanged().Remove(this, &UpgradeListener::OnUpgradeChanged);
}

void UpgradeListener::OnVehicleChanged(VehicleBase* vehicle) { Fill(vehicle); }
// The track itself is not used: the whole panel refills, and Fill ignores the null held before a
// first vehicle.
void UpgradeListener::OnUpgradeChanged(UpgradeItem*) { Fill(shown_); }

void UpgradeListener::Fill(VehicleBase* vehicle) {
  if (!vehicle) return;
  shown_ = vehicle;
  std::vector<UpgradeItem>& tracks = vehicle->upgrade();
  for (std::size_t i = 0; i < upgradesItems.size(); ++i) {
    UIUpgradeItem* row = upgradesItems[i].get();
    if (!row) continue;
    // With four rows and three tracks, row 3 is hidden; tracks beyond the last row are not shown.
    const bool used = i < tracks.size();
    row->gameObject()->SetActive(used);
    if (used) row->FillData(&tracks[i], vehicle);
  }
}
