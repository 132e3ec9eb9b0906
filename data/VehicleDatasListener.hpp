#pragma once
// Shows the vehicle catalogue's current vehicle as a model of its template under this object (the
// garage's car), following the catalogue. An owned vehicle's model, or every model when `isOwner`
// is set, shows and follows the vehicle's chosen wheel and paint; any other keeps the template's
// look.
#include "data/VehicleBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class VehicleDatasListener : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> currentGO;  // the model shown
  VehicleBase* currentData = nullptr;         // the vehicle shown
  bool isOwner = false;                       // designer flag: treat every vehicle shown as owned

  void OnDataChanged(VehicleBase* vehicle);

  // Follows the catalogue from creation on and, without a model yet, shows the current vehicle.
  void Awake() override;
  void OnDestroy() override;
};
