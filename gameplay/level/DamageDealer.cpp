/*
 * Sends the hit through the car's own DoTakeDamage, with vibration zeroed for statistics id 0.
 */
#include "gameplay/level/DamageDealer.hpp"

#include "cars/PlayerControllerBase.hpp"

void DamageDealer::DoHit(PlayerControllerBase* car) {
  if (!car) return;
  const int vibration = car->statistics.id != 0 ? vibrationLevel : 0;
  car->DoTakeDamage(damage, vibration, 3.0f, 0.0f);
}
