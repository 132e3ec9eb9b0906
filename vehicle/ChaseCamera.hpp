#pragma once
// The package's car camera, as a pose: late in every frame it places its object behind the target car
// (the active player car when none is set), turned by the camera orbit input of the input manager's
// record, or in the hood view when the package's camera mode is 1. With automatic reverse view on it
// looks back while the car backs up.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace vehicle {

class CarController;

class ChaseCamera : public engine::MonoBehaviour {
 public:
  engine::Ref<CarController> target;
  float distance = 6.0f;  // m behind the car
  float height = 2.0f;    // m above it
  bool useAutoReverse = false;

  float orbitX() const { return orbitX_; }
  float orbitY() const { return orbitY_; }
  // The car looked at this frame.
  CarController* currentTarget() const;

  void LateUpdate() override;

 private:
  float orbitX_ = 0.0f;  // degrees around the car
  float orbitY_ = 0.0f;  // degrees up
};

}  // namespace vehicle
