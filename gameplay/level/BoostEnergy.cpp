/*
 * Passes the pickup's settings on to the car; a null car is ignored.
 */
#include "gameplay/level/BoostEnergy.hpp"

void BoostEnergy::AddEnergy(PlayerControllerBase* car) {
  if (car) car->AddEnergy(energy, modifier, isActiveNow);
}
