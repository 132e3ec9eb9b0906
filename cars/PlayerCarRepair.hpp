#pragma once
// The developer mode's repair shortcut, on the player's current car.
#include "cars/Player.hpp"
#include "services/PlayerCarLink.hpp"

class PlayerCarRepair : public PlayerCarLink {
 public:
  bool RepairCar() override { return Player::RepairCar(); }
};
