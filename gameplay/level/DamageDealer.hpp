#pragma once
// A hazard: one damage step of `damage` on the car, with the phone's vibration at `vibrationLevel`
// for the player's car only (computer cars never vibrate) and no slow motion.
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class DamageDealer : public engine::MonoBehaviour {
 public:
  int damage = 1;
  int vibrationLevel = 0;

  void DoHit(PlayerControllerBase* car);
};
