/*
 * Stores this point's transform in the zone and in the car, skipping whichever of the two is
 * missing.
 */
#include "gameplay/level/TeleportPoint.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "gameplay/level/TeleportZone.hpp"

void TeleportPoint::CollectPoint(PlayerControllerBase* car) {
  if (TeleportZone* target = zone.get()) target->currentPoint = transform();
  if (car) car->resetPoint = transform();
}
