#pragma once
// The default game's named physics layers and the pairs of them that pass through each other. A
// car on "UnContactPlayer" (the player's car during a teleport) touches neither the racers on
// "Player", the city's traffic on "CityCar" nor another passing car. A police car's sight on
// "PoliceSight" meets only "Player".
class PhysicsLayers {
 public:
  static constexpr int kPlayer = 8;
  static constexpr int kUnContactPlayer = 9;
  static constexpr int kCityCar = 10;
  static constexpr int kPoliceSight = 11;  // a police car's sight: meets the player's car alone
  static constexpr int kProp = 12;         // the city's physics props, which blasts reach

  // Names the layers and sets their collisions in the current runtime.
  static void Define();
};
