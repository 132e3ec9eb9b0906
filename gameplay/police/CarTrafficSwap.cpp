/*
 * Switches a car's lane-driving form on and off. DoShow gives the TrafficCar its traffic system, a
 * waypoint and a fresh path before marking it as updating; DoHide releases it from that same
 * system. Both end in Watch, so contact and sight are watched only while the car is in traffic.
 */
#include "gameplay/police/CarTrafficSwap.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/police/PoliceWatchers.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficSystem.hpp"

void CarTrafficSwap::Awake() {
  if (!controller) controller = GetComponentInParent<CarSwaper>();
  if (!trafficCar) trafficCar = GetComponent<Urbix::TrafficCar>();
}

// Switching off also resets the watchers: PoliceChaseActive clears its busy flag, and CarSight
// withdraws its entry from the station.
void CarTrafficSwap::Watch(bool on) {
  if (auto* watcher = GetComponent<PoliceChaseActive>()) watcher->set_enabled(on);
  if (engine::GameObject* eyes = sight.get()) eyes->SetActive(on);
}

void CarTrafficSwap::DoShow() {
  Urbix::TrafficCar* car = trafficCar.get();
  if (car) {
    car->set_enabled(true);
    Urbix::TrafficSystem* system = GameplayController::trafficSystem();
    // The switcher's own system is the fallback when the controller has none; with neither, the
    // car is not moved to a waypoint.
    if (!system && controller) system = controller->trafficSystem.get();
    car->tSystem = system;
    if (system) system->SetToCloesestWaypoint(car);
    car->DefineNewPath();
    car->status = Urbix::TrafficCar::StatusCar::transitingNormally;
    car->set_timeStoped(engine::Time::time());
    car->isUpdate = true;
    car->ActivateSelfDestructWhenAwayFromThePlayer();
  }
  isUpdate = true;
  Watch(true);
}

void CarTrafficSwap::DoHide() {
  if (Urbix::TrafficCar* car = trafficCar.get()) {
    car->set_enabled(false);
    // The system stored by the last DoShow; on a first hide it may be unset, and the release is
    // skipped.
    if (Urbix::TrafficSystem* system = car->tSystem.get()) system->UnSetNodeZero(car);
    car->isUpdate = false;
    car->CancelActivateSelfDestructWhenAwayFromThePlayer();
  }
  isUpdate = false;
  Watch(false);
}
