#pragma once
// The default game's named physics layers and the pairs of them that pass through each other. A
// car on "UnContactPlayer" (the player's car during a teleport) touches neither the racers on
// "Player", the city's traffic on "CityCar" nor another passing car.
class PhysicsLayers {
 public:
  static constexpr int kPlayer = 8;
  static constexpr int kUnContactPlayer = 9;
  static constexpr int kCityCar = 10;

  // Names the layers and sets their collisions in the current runtime.
  static void Define();
};
