/*
 * Keeps one model in step with the catalogue's current vehicle: Awake subscribes, OnDataChanged
 * swaps the model, and OnDestroy unsubscribes.
 */
#include "data/VehicleDatasListener.hpp"

#include "data/DataManager.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/resources/Prefab.hpp"

void VehicleDatasListener::OnDataChanged(VehicleBase* vehicle) {
  // A repeated event for the vehicle already shown keeps its model instead of building it again.
  if (!vehicle || vehicle == currentData) return;
  if (currentGO) engine::Destroy(currentGO.get());
  currentData = vehicle;
  engine::GameObject* model = engine::Instantiate(vehicle->prefab(), transform());
  currentGO = model;
  if (!model || !(vehicle->isOwner || isOwner)) return;
  vehicle->SetListener(model, true);
  vehicle->SetOptionsChanged(model);
}

void VehicleDatasListener::Awake() {
  ItemDatas<VehicleBase>::OnChanged().Add(this, &VehicleDatasListener::OnDataChanged);
  if (currentGO) return;
  if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) OnDataChanged(vehicles->current());
}

void VehicleDatasListener::OnDestroy() {
  // Must match the Add in Awake, or the event would still call a destroyed listener.
  ItemDatas<VehicleBase>::OnChanged().Remove(this, &VehicleDatasListener::OnDataChanged);
}
