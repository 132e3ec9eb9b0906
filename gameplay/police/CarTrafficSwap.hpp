#pragma once
// The traffic form of a traffic-police car: its TrafficCar drives the lanes, the contact watcher
// (PoliceChaseActive) starts a chase when the player rams the car, and the sight trigger (CarSight)
// tells the police station the player is seen. Shown again after a chase, the car takes the lane
// nearest to where it stands.
#include "engine/core/Ref.hpp"
#include "gameplay/police/CarSwaper.hpp"

namespace Urbix {
class TrafficCar;
}

class CarTrafficSwap : public CarSwapable {
 public:
  bool isUpdate = false;  // not used
  engine::Ref<Urbix::TrafficCar> trafficCar;
  engine::Ref<engine::GameObject> sight;  // holds the CarSight trigger

  CarTrafficSwap() { type = CarType::TrafficCar; }

  void DoShow() override;
  void DoHide() override;

  void Awake() override;

 private:
  void Watch(bool on);
};
