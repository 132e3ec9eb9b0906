/*
 * Writes the speed cap straight into the car's controller, where the last write wins; a car
 * without a controller is passed over.
 */
#include "gameplay/level/SpeedLimit.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "vehicle/CarController.hpp"

namespace {

void Cap(PlayerControllerBase* car, float kmh) {
  if (vehicle::CarController* controller = car ? car->carController.get() : nullptr) controller->speedLimit = kmh;
}

}  // namespace

void SpeedLimit::DolimitSpeed(PlayerControllerBase* car) { Cap(car, limitValue); }
void SpeedLimit::StoplimitSpeed(PlayerControllerBase* car) { Cap(car, -1.0f); }
