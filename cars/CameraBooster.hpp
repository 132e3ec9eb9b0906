#pragma once
// Passes a car's booster switching on to the camera effects that designers attach to `otherEvent`,
// for the player's car only: a computer car boosting leaves the camera alone.
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class CameraBooster : public engine::MonoBehaviour {
 public:
  engine::Ref<PlayerControllerBase> player;
  engine::EventSlot<bool> otherEvent;

  // Fires otherEvent(isOn) when `player` is the player's current car.
  void ActiveBooster(bool isOn);
};
