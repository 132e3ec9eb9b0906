#pragma once
// Package-internal: the vehicles of one runtime. It keeps the raycast vehicle of every body that has
// wheels and the car controllers, and runs them around each physics step: before Bullet's step the
// cars read their controls and set their wheels, then the rigs hand the wheels to Bullet; after the
// step the rigs read the wheels back, then the cars update their state. Everything runs in the order
// the cars and wheels joined, so a run repeats exactly.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class CarController;
class VehicleRig;
class WheelCollider;

class VehicleWorld : public engine::RuntimeService {
 public:
  VehicleWorld();
  ~VehicleWorld() override;

  static VehicleWorld& Current();

  void AddWheel(WheelCollider* wheel, engine::Rigidbody& body);
  void RemoveWheel(WheelCollider* wheel, engine::Rigidbody* body);
  void AddCar(CarController* car);
  void RemoveCar(CarController* car);
  // The car controllers that are enabled, in joining order.
  template <class Visit>
  void ForEachCar(Visit&& visit) const {
    for (CarController* car : cars_)
      if (car) visit(car);
  }

 private:
  void BeforeStep(float dt);
  void AfterStep(float dt);
  void Compact();

  std::vector<std::unique_ptr<VehicleRig>> rigs_;
  std::vector<CarController*> cars_;  // null holes until compacted
  bool holes_ = false;
  int hookId_ = 0;
};

}  // namespace vehicle
