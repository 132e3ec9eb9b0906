#pragma once
// The cars the player can unlock, buy, select and upgrade. Besides the generic catalogue it keeps
// the whole track state in the save (a vehicle's saved tracks and specials replace the designer's),
// a generation tool that sets stars, prices and track ranges from a vehicle's position, and the two
// new-vehicle offer slots, kept in the settings store (SettingsKeys::NEW_VEHICLE_UNLOCKED_00 and _01:
// vehicle ids; an id that no vehicle has reads as no offer).
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemDatas.hpp"
#include "data/VehicleBase.hpp"
#include "framework/SettingsKeys.hpp"

class VehicleDatas : public ItemDatas<VehicleBase> {
 public:

  std::string _newVehicleUnlocked_00;  // last ids read or written for the offer slots
  std::string _newVehicleUnlocked_01;
  // Units of the generation tool.
  std::int32_t priceBase = 500;
  std::int32_t upgradePriceBase = 100;
  float speedBase = 190.0f;
  float speedMax = 210.0f;
  float accelerationBase = 30.0f;
  float accelerationMax = 40.0f;
  float handlingBase = 40.0f;
  float handlingMax = 50.0f;
  float nitroBase = 20.0f;
  float nitroMax = 30.0f;
  float scaleUpgradeValue = 0.1f;
  float scaleUpgradeLevelMax = 1.0f;  // designer value; the generation does not use it

  VehicleDatas Clone() const { return *this; }

  // Generation tool: stars, price, currency and the four tracks' ranges and prices of every vehicle
  // from its position, in 32-bit float; logs one line per vehicle.
  void ForceData();
  // The generic reset, then UpdateIndex and ForceData.
  void ResetData() override;

  // One record per vehicle that is owned, unlocked or paid toward, carrying its tracks and specials.
  std::vector<VehicleData> saveDataList() const;
  // By id: the opened count, ads paid and selection are copied; unlocked and owned only when the
  // record says true (a saved false never locks what the designer unlocks); the saved tracks and
  // specials replace the designer's. The current vehicle is not settled here.
  void UpdateFromSaveData(const std::vector<VehicleData>& records);

  // The vehicle becomes owned, unlocked and obtained by its currency; the wheel and paint its
  // specials name become unlocked and owned in the given catalogues (either may be none); then it
  // becomes the current vehicle.
  template <class Wheels, class Paints>
  void SetOwner(VehicleBase* vehicle, Wheels* wheels, Paints* paints);
  // Locks the vehicle with that id and makes the first owned vehicle current, only while more than
  // one vehicle is owned.
  void LockCar(const std::string& id);

  // Picks two vehicles the player does not own for the offer: one after the current vehicle in the
  // list and one of a higher star, the one earlier in the list in slot 00. Nothing changes when
  // either cannot be found.
  void SetSuggestionUnlock();
  void ResetSuggestionUnlock();
  bool IsShowSuggestion() { return newVehicleUnlocked_00() && newVehicleUnlocked_01(); }
  VehicleBase* newVehicleUnlocked_00() { return ReadSlot(kSlot00, _newVehicleUnlocked_00); }
  VehicleBase* newVehicleUnlocked_01() { return ReadSlot(kSlot01, _newVehicleUnlocked_01); }
  void set_newVehicleUnlocked_00(const VehicleBase* v) { WriteSlot(kSlot00, _newVehicleUnlocked_00, v); }
  void set_newVehicleUnlocked_01(const VehicleBase* v) { WriteSlot(kSlot01, _newVehicleUnlocked_01, v); }

  static void DesignMembers(auto& self, auto& v) {
    v("priceBase", self.priceBase);
    v("upgradePriceBase", self.upgradePriceBase);
    v("speedBase", self.speedBase);
    v("speedMax", self.speedMax);
    v("accelerationBase", self.accelerationBase);
    v("accelerationMax", self.accelerationMax);
    v("handlingBase", self.handlingBase);
    v("handlingMax", self.handlingMax);
    v("nitroBase", self.nitroBase);
    v("nitroMax", self.nitroMax);
    v("scaleUpgradeValue", self.scaleUpgradeValue);
    v("scaleUpgradeLevelMax", self.scaleUpgradeLevelMax);
    ItemDatas<VehicleBase>::DesignMembers(self, v);
  }

 private:
  using SlotKey = SettingKey<std::string_view>;
  static constexpr const SlotKey& kSlot00 = SettingsKeys::NEW_VEHICLE_UNLOCKED_00;
  static constexpr const SlotKey& kSlot01 = SettingsKeys::NEW_VEHICLE_UNLOCKED_01;

  VehicleBase* ReadSlot(const SlotKey& key, std::string& held);
  void WriteSlot(const SlotKey& key, std::string& held, const VehicleBase* vehicle);
  void Generate(VehicleBase& vehicle, std::size_t position, std::int32_t& adCount, std::int32_t& priceCount);
};

template <class Wheels, class Paints>
void VehicleDatas::SetOwner(VehicleBase* vehicle, Wheels* wheels, Paints* paints) {
  if (!vehicle) return;
  vehicle->isOwner = true;
  vehicle->isUnlocked = true;
  vehicle->isOwnerBy = vehicle->currencyType;
  const auto grant = [](auto* catalogue, const SpecialItem* special) {
    if (!catalogue || !special) return;
    if (auto* item = catalogue->FindByName(special->prefabName)) {
      item->isUnlocked = true;
      item->isOwner = true;
    }
  };
  grant(wheels, vehicle->wheel());
  grant(paints, vehicle->paint());
  set_current(vehicle);
}
