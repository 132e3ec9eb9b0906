#pragma once
// A near miss: a trigger volume around the player's car. When a city traffic car has passed through
// it and, a quarter of a second after it left, the car goes faster than 100 km/h without having lost
// health since something last entered, the kept "near_miss" toast shows the speed (a chain of near
// misses refreshes the one toast). A traffic car switched off inside the volume (taken back to its
// pool) counts as leaving it. No coins, nothing posted; a computer driver never counts.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Collider;
class Sprite;
}  // namespace engine

class PlayerControllerBase;

namespace Urbix {

class TrafficCarNearMiss : public engine::MonoBehaviour {
 public:
  static constexpr float kCheckDelay = 0.25f;  // s after the car left
  static constexpr float kMinSpeed = 100.0f;   // km/h, to be beaten

  engine::Ref<PlayerControllerBase> playerController;
  std::string toastID = "near_miss";
  engine::Ref<engine::Sprite> icon;
  std::string rewardName = "NEAR MISS";
  float lastHP = 0.0f;

  engine::Routine IECheckReward();

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Left(engine::Collider* other);

  std::vector<engine::Ref<engine::Collider>> inside_;  // traffic cars in the volume
};

}  // namespace Urbix
