/*
 * Generates stars, prices and track ranges from list positions, turns player progress into save
 * records and back, and keeps the two new-vehicle offers. Generation is one pass in list order,
 * because two running counters feed the prices. A restore matches records to vehicles by id and
 * lays them over the designer data. The offers are stored as ids in the settings, so reading one
 * looks the vehicle up in the list again.
 */
#include "data/VehicleDatas.hpp"

#include <algorithm>

#include "data/EnumNames.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/GameSettings.hpp"

namespace {

// float to whole number toward zero, saturating.
float Trunc(float v) { return static_cast<float>(engine::Mathf::SaturateToInt(v)); }

std::string NameOf(const engine::Object* resource) { return resource ? resource->name() : std::string(); }

}  // namespace

// ---- generation ----

void VehicleDatas::ForceData() {
  // Both counters run through the whole pass, so a vehicle's price depends on how many vehicles
  // before it advanced the same counter, and reordering the list changes prices.
  std::int32_t adCount = 1;
  std::int32_t priceCount = 1;
  for (std::size_t i = 0; i < list.size(); ++i) Generate(list[i], i, adCount, priceCount);
}

void VehicleDatas::Generate(VehicleBase& vehicle, std::size_t position, std::int32_t& adCount,
                            std::int32_t& priceCount) {
  const auto i = static_cast<std::int32_t>(position);
  const float fi = static_cast<float>(i);
  // Five positions share a star, from 2 up to 5: positions 0-4 get 2, 5-9 get 3, 10-14 get 4, and
  // 15 onward get 5.
  const std::int32_t star = std::min(i / 5, 3) + 2;
  vehicle.star = star;
  // The last tenth of the list is tested before the ad rule: of 20 vehicles, positions 18 and 19
  // go by level, although 18 is also a multiple of 3.
  if (fi >= 0.9f * static_cast<float>(list.size())) {
    vehicle.currencyType = CurrencyType::Level;
    vehicle.price = priceBase * std::max(1, (star - 1) * priceCount++);
  } else if (i % 3 == 0) {
    vehicle.currencyType = CurrencyType::Ad;
    // An ad price is a plain count, not scaled by priceBase: position 0 costs 1, position 3 costs
    // 2, and position 6 (star 3, third ad vehicle) costs 2 * 3 = 6.
    vehicle.price = std::max(1, (star - 1) * adCount++);
  } else {
    vehicle.currencyType = CurrencyType::Soft;
    // In a list of 20 with priceBase 500, positions 1, 2 and 4 cost 500, 1000 and 1500; position 5
    // has star 3 and counter 4, so it costs 500 * 8 = 4000.
    vehicle.price = priceBase * std::max(1, (star - 1) * priceCount++);
  }

  struct Units {
    const char* id;
    float base, max;
    std::int32_t k;
  };
  const Units units[] = {{VehicleBase::kTopSpeed, speedBase, speedMax, 3},
                         {VehicleBase::kAcceleration, accelerationBase, accelerationMax, 4},
                         {VehicleBase::kHandling, handlingBase, handlingMax, 2},
                         {VehicleBase::kNitro, nitroBase, nitroMax, 1}};
  const float s = scaleUpgradeValue;
  const float next = static_cast<float>(i + 1);
  for (const Units& u : units) {
    UpgradeItem* track = vehicle.GetUpgrade(u.id);
    if (!track) continue;
    track->valueBase = Trunc(u.base + u.base * next * s);
    // With the default units, top speed at position 3 (star 2, next 4) gets base 190 + 76 = 266
    // and maximum 210 + 84 + 4.2, cut to 298.
    track->valueMax = Trunc(u.max + u.max * next * s + u.max * static_cast<float>(star) * 0.01f);
    track->maxLevel = star;
    track->priceBase = track->priceStep = upgradePriceBase * (star - 1) * u.k;
  }

  // The first three vehicles are varied around the speed and acceleration units.
  if (i <= 2) {
    // Position 1 gains top speed and loses acceleration; positions 0 and 2 do the reverse. This
    // overwrites the ranges set above, so it must come after that loop. At position 0 the default
    // top speed base becomes 190 - 3.8 = 186.2.
    const float p = i == 1 ? 1.0f : -1.0f;
    const auto vary = [&](const char* id, float base, float max, float sign) {
      if (UpgradeItem* track = vehicle.GetUpgrade(id)) {
        track->valueBase = base + base * sign * next * 0.02f;
        track->valueMax = Trunc(max * sign * next * 0.02f + (max + max * next * s));
      }
    };
    vary(VehicleBase::kTopSpeed, speedBase, speedMax, p);
    vary(VehicleBase::kAcceleration, accelerationBase, accelerationMax, -p);
    for (const Units& u : units)
      if (UpgradeItem* track = vehicle.GetUpgrade(u.id)) {
        track->maxLevel = star;
        // Only the step changes here, to 5 at star 2; priceBase keeps the value from the first
        // loop.
        track->priceStep = 5 * star - 5;
      }
  }

  const UpgradeItem* speed = vehicle.GetUpgrade(VehicleBase::kTopSpeed);
  // The picture and template are requested so that their names appear in the log; one that comes
  // back null leaves a blank.
  engine::Debug::Log(vehicle.name + " Price: " + std::to_string(vehicle.price) + " - " + ToString(vehicle.currencyType) +
                     " --- Star: " + std::to_string(star) +
                     " Price Upgrade: " + std::to_string(speed ? speed->priceBase : 0) + " " +
                     NameOf(vehicle.thumbnail()) + " " + NameOf(vehicle.prefab()) + " OK");
}

void VehicleDatas::ResetData() {
  ItemDatas<VehicleBase>::ResetData();
  UpdateIndex();
  ForceData();
}

// ---- save and restore ----

std::vector<VehicleData> VehicleDatas::saveDataList() const {
  std::vector<VehicleData> records;
  for (const VehicleBase& vehicle : list) {
    // Ads already paid toward a vehicle earn it a record, so partial payment is kept. An opened
    // count or selection alone does not.
    if (!vehicle.isOwner && !vehicle.isUnlocked && vehicle.isOwnerPay <= 0) continue;
    VehicleData& record = records.emplace_back();
    vehicle.WritePlayerState(record);
    record._upgradeList = vehicle._upgradeList;
    record._specialList = vehicle._specialList;
  }
  return records;
}

void VehicleDatas::UpdateFromSaveData(const std::vector<VehicleData>& records) {
  for (const VehicleData& record : records) {
    VehicleBase* vehicle = nullptr;
    // A record whose id is not in the catalogue is passed over.
    if (!TryGetById(record.id, vehicle)) continue;
    vehicle->count = record.count;
    vehicle->isOwnerPay = record.isOwnerPay;
    vehicle->isSelected = record.isSelected;
    if (record.isUnlocked) vehicle->isUnlocked = true;
    if (record.isOwner) vehicle->isOwner = true;
    // A record without tracks (a damaged or foreign file) would leave the car without stats: the
    // designer's tracks stay then. Likewise the designer's specials stay for a record without any:
    // with an empty list the garage's wheel and paint choice for that car would have no entry to go
    // in, and the next save would make that for good.
    if (record._upgradeList.empty())
      engine::Debug::LogWarning("Saved vehicle " + record.id + " has no upgrade tracks; its designer tracks are kept");
    // ReplaceLists takes its lists by value, so the vehicle's own list is copied before it is
    // overwritten.
    vehicle->ReplaceLists(record._upgradeList.empty() ? vehicle->_upgradeList : record._upgradeList,
                          record._specialList.empty() ? vehicle->_specialList : record._specialList);
  }
}

// ---- ownership ----

void VehicleDatas::LockCar(const std::string& id) {
  VehicleBase* vehicle = nullptr;
  if (!TryGetById(id, vehicle)) return;
  // Needing two owned vehicles means at least one is left for the loop below to make current.
  if (std::count_if(list.begin(), list.end(), [](const VehicleBase& v) { return v.isOwner; }) <= 1) return;
  vehicle->isUnlocked = false;
  vehicle->isOwner = false;
  for (VehicleBase& v : list)
    if (v.isOwner) {
      set_current(&v);
      return;
    }
}

// ---- new-vehicle offer ----

void VehicleDatas::SetSuggestionUnlock() {
  const VehicleBase* now = current();
  if (!now) return;
  const auto notOwned = [](const VehicleBase& v) { return !v.isOwner; };
  const auto lastWhere = [&](auto matches) -> const VehicleBase* {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (matches(*it)) return &*it;
    return nullptr;
  };
  const auto firstWhere = [&](auto matches) -> const VehicleBase* {
    for (const VehicleBase& v : list)
      if (matches(v)) return &v;
    return nullptr;
  };

  // Example with 20 generated vehicles whose index is their position, all unowned but the current
  // one: from position 4, a is 5 and b is 6, the first other vehicle above star 2. From position
  // 19, neither search finds a match, so the fallbacks give a = 18 and b = 17, and the swap below
  // puts 17 in slot 00.
  const VehicleBase* a = firstWhere([&](const VehicleBase& v) { return notOwned(v) && v.index > now->index; });
  if (!a) a = lastWhere(notOwned);
  if (!a) return;
  const auto otherThanA = [&](const VehicleBase& v) { return notOwned(v) && v.id != a->id; };
  const VehicleBase* b = firstWhere([&](const VehicleBase& v) { return otherThanA(v) && v.star > now->star; });
  if (!b) b = lastWhere(otherThanA);
  if (!b) return;
  const bool aFirst = a->index < b->index;
  set_newVehicleUnlocked_00(aFirst ? a : b);
  set_newVehicleUnlocked_01(aFirst ? b : a);
}

void VehicleDatas::ResetSuggestionUnlock() {
  set_newVehicleUnlocked_00(nullptr);
  set_newVehicleUnlocked_01(nullptr);
}

VehicleBase* VehicleDatas::ReadSlot(const SlotKey& key, std::string& held) {
  // The setting is read on every call and replaces the held id, so the store, not the member,
  // decides the offer.
  held = GameSettings::Get(key);
  if (held.empty()) return nullptr;
  VehicleBase* vehicle = nullptr;
  TryGetById(held, vehicle);
  return vehicle;
}

void VehicleDatas::WriteSlot(const SlotKey& key, std::string& held, const VehicleBase* vehicle) {
  // No vehicle is stored as an empty id, which ReadSlot turns back into no offer.
  held = vehicle ? vehicle->id : std::string();
  GameSettings::Set(key, held);
  GameSettings::Save();
}
