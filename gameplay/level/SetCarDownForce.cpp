/*
 * Overwrites the downforce of the car's controller; the old value is not kept.
 */
#include "gameplay/level/SetCarDownForce.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "vehicle/CarController.hpp"

void SetCarDownForce::DoContact(PlayerControllerBase* car) {
  if (vehicle::CarController* controller = car ? car->carController.get() : nullptr) controller->downforce = downForce;
}
