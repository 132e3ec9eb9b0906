/*
 * Both actions pass the same test, Settled, which also turns away a null car. A refused call is
 * dropped; nothing here repeats it once the car is free again.
 */
#include "gameplay/level/CarEngineSetter.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "vehicle/CarController.hpp"

namespace {

bool Settled(const PlayerControllerBase* car) { return car && !car->teleportProcess && !car->damageProcess; }

}  // namespace

void CarEngineSetter::CarEngine(PlayerControllerBase* car) {
  if (!Settled(car)) return;
  if (vehicle::CarController* controller = car->carController.get()) controller->set_engineRunning(isRuning);
}

void CarEngineSetter::StopCar(PlayerControllerBase* car) {
  if (Settled(car)) car->Stop(true);
}
