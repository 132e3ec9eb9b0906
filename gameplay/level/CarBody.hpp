#pragma once
// The rigid body of a driver's car, for the level objects that act on it directly; none for a
// missing driver or a car without a body.
#include "cars/PlayerControllerBase.hpp"
#include "vehicle/CarController.hpp"

inline engine::Rigidbody* CarBody(const PlayerControllerBase* car) {
  const vehicle::CarController* controller = car ? car->carController.get() : nullptr;
  return controller ? controller->rigid() : nullptr;
}
