/*
 * Reports to PoliceStation from a police car in traffic. PoliceChaseActive turns a ram by a
 * non-bot driver into a forced chase request, delayed to the end of the frame, with isChecking
 * allowing one request at a time. CarSight keeps the station's in-sight entry for its own object
 * in step with its trigger.
 */
#include "gameplay/police/PoliceWatchers.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "traffic/TrafficCar.hpp"

void PoliceChaseActive::Awake() {
  if (!policeTraffic) policeTraffic = GetComponent<Urbix::TrafficCar>();
}

void PoliceChaseActive::OnDisable() {
  StopAllCoroutines();
  // Stopping the routine in mid-wait skips its own reset of the flag; left set, it would make the
  // watcher ignore later rams.
  isChecking = false;
}

void PoliceChaseActive::OnCollisionEnter(const engine::Collision& collision) {
  if (isChecking || !gameObject()->activeInHierarchy() || !collision.collider) return;
  PlayerControllerBase* driver = collision.collider->GetComponentInParent<PlayerControllerBase>();
  if (!driver || driver->isBot()) return;
  StartCoroutine(CheckCallTeam(driver));
}

// The driver is held as a Ref and tested again after the wait, since it may be gone or already
// chased by then.
engine::Routine PoliceChaseActive::CheckCallTeam(engine::Ref<PlayerControllerBase> player) {
  isChecking = true;
  // Gives damage dealt in this frame time to land before the health test below.
  co_await engine::WaitForEndOfFrame{};
  // A ram that wrecked the car calls nobody; the watcher stays busy until it is switched off.
  if (const Urbix::TrafficCar* car = policeTraffic.get(); car && car->hp() <= 0.0f) co_return;
  if (PlayerControllerBase* rammer = player.get(); rammer && !rammer->isBot() && !rammer->isChased)
    PoliceStation::ChaseByContact(*rammer, true);
  isChecking = false;
}

// Starts each activation unseen, whatever entry was left from before.
void CarSight::OnEnable() { PoliceStation::RemovePlayerInSight(gameObject()); }

// A volume switched off may get no exit event, and a leftover entry would still count as a
// sighting.
void CarSight::OnDisable() { PoliceStation::RemovePlayerInSight(gameObject()); }

void CarSight::OnTriggerEnter(engine::Collider* other) {
  PoliceStation::RegisterPlayerInSight(gameObject(), other);
  currentPlayer = other;
}

// The collider is not needed, because the entry is found by the police car's object.
void CarSight::OnTriggerExit(engine::Collider* /*other*/) { PoliceStation::RemovePlayerInSight(gameObject()); }
