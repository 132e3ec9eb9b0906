#pragma once
// The coordinator of the police chases. A chase starts when the player's car rams a traffic car
// while a police car has it in sight, or rams a police car's traffic form: the traffic system then
// hands its police cars on the road to their chase form, one every 3 s. While a chase runs, the
// component in the play scene steps it every frame: a chase car has lost the player 10 s into its
// chase at 80 m or more; the chase ends when every chase car has lost the player (an escape by
// distance pays the reward popup) or the player's car is wrecked (no chase for 30 s after). The
// state is the running game's (PerRuntime), shared by every caller.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
}

class CarPolice;
class PlayerControllerBase;

class PoliceStation : public engine::MonoBehaviour {
 public:
  static constexpr float kChaseCooldown = 30.0f;  // s after a chase that wrecked the player's car
  static constexpr const char* kRewardUnit = " Cars";

  struct State {
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::Collider>>> InSightPolice;
    bool isUpdatePolices = false;
    std::vector<engine::Ref<engine::Component>> activePoliceCars;  // CarPolice forms in the chase
    float lastTime = 0.0f;
  };
  static State& state();

  float escapeReward = 1000.0f;
  std::string unit = kRewardUnit;

  static void ChaseByContact(PlayerControllerBase& player, bool isForce);
  static void AddToActives(CarPolice* police);
  // Every chase car back to its traffic form, the chase cleared; nothing without a traffic system.
  static void DeActivePolices();
  static void RegisterPlayerInSight(engine::GameObject* policetrafficCar, engine::Collider* player);
  static void RemovePlayerInSight(const engine::GameObject* policetrafficCar);
  static void Reset();

  // One chase step.
  void UpdatePoliceChases();

  void Update() override;
  void OnDisable() override;
};
