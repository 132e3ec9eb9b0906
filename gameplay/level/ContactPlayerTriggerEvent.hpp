#pragma once
// Passes a contact on only when it is the player's car's.
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class ContactPlayerTriggerEvent : public engine::MonoBehaviour {
 public:
  engine::EventSlot<> DoAction;

  // Raises `DoAction` when `driver` is the player's car.
  void PlayerTriggerEvent(PlayerControllerBase* driver);
};
