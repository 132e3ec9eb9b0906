/*
 * Relays a booster switch; a missing car never matches a missing player.
 */
#include "cars/CameraBooster.hpp"

#include "cars/Player.hpp"

void CameraBooster::ActiveBooster(bool isOn) {
  const PlayerControllerBase* car = player.get();
  if (car && car == Player::playerController()) otherEvent.Invoke(isOn);
}
