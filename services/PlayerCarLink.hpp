#pragma once
// The player's car as the services see it: the developer mode's repair shortcut. The cars layer
// implements it and the composition root wires it (framework/Wiring.hpp); unwired, there is no
// player's car to repair.
class PlayerCarLink {
 public:
  virtual ~PlayerCarLink() = default;
  // Repairs the player's car; false without one.
  virtual bool RepairCar() = 0;
};
