#include "content/GameWiring.hpp"

#include <memory>

#include "data/DataManager.hpp"
#include "data/DataManagerLink.hpp"
#include "data/VehicleDatas.hpp"
#include "framework/Wiring.hpp"
#include "services/SoundManager.hpp"
#include "ui/UiLinks.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

// The tyres follow the selected vehicle's handling, upgrades included.
float SelectedVehicleHandling() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* selected = vehicles ? vehicles->current() : nullptr;
  const UpgradeItem* handling = selected ? selected->GetUpgrade(VehicleBase::kHandling) : nullptr;
  return handling ? handling->currentValue() : 0.0f;
}

}  // namespace

void WireGame() {
  Wiring<NoticeToast>::Wire(std::make_unique<UIToastNotice>());
  Wiring<MessageBox>::Wire(std::make_unique<PopupMessageBox>());
  Wiring<DataHubLink>::Wire(std::make_unique<DataManagerLink>());
  vehicle::VehiclePackage::SetHandlingSource(&SelectedVehicleHandling);
  // The cars' engine and crash sounds play at the effect volume.
  vehicle::VehiclePackage::set_audioVolume(SoundManager::Volume());
  SoundManager::OnVolumeChanged().Add(&vehicle::VehiclePackage::Current(), [](float volume) {
    vehicle::VehiclePackage::set_audioVolume(volume);
  });
}
