/*
 * Points the car at this object's transform, replacing its earlier reset point.
 */
#include "gameplay/level/CollectResetPoint.hpp"

#include "cars/PlayerControllerBase.hpp"

void CollectResetPoint::SetResetPoint(PlayerControllerBase* car) {
  if (car) car->resetPoint = transform();
}
