#pragma once
// A nitro pickup: tops the car's nitro up by `energy` (points or percent of its maximum), spread
// over 0.2 s, with soft nitro activation at the end when `isActiveNow`.
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/MonoBehaviour.hpp"

class BoostEnergy : public engine::MonoBehaviour {
 public:
  float energy = 30.0f;
  ModifierType modifier = ModifierType::Percent;
  bool isActiveNow = true;

  void AddEnergy(PlayerControllerBase* car);
};
