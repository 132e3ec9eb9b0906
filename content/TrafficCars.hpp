#pragma once
// The default game's traffic cars (the traffic system's `IaCars`), registered as templates at
// kCarPath + n: a 4-tonne box body on four wheel colliders with the traffic car's ray origins,
// lights, engine and horn sources and its own rust material. The layers "CityCar" (the car), and
// the rays' mask ("CityCar", "Player" and "Default", where the traffic lights' "Stop" objects
// stand) are read by name when a car is built, so the scene names its layers first.
#include <vector>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class TrafficCars {
 public:
  static constexpr const char* kCarPath = "Traffic/Car";
  static constexpr int kModelCount = 3;  // body lengths of the three models
  static constexpr const char* kRustProperty = "_Rust";

  static void Register();
  // The registered templates, in order.
  static std::vector<const engine::Prefab*> Templates();
  // A traffic car of model `model` (0 .. kModelCount - 1), inactive components included.
  static engine::GameObject* Build(int model, engine::Transform* parent);
};
