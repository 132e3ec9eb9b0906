#pragma once
// The chase form of a traffic-police car: the car's driver component as a computer race driver
// chasing the player's car. While shown it counts on the chased car's blackboard (cars chasing, the
// closest one's distance), shows on the minimap, takes damage from what it hits (a wreck recovers
// after 8 s and chases on) and is put back on the road when it enters a "Teleport" trigger. It has
// lost the player 10 s into its chase once 80 m or more away.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "gameplay/police/CarSwaper.hpp"

class PlayerControllerBase;

class CarPolice : public CarSwapable {
 public:
  static constexpr int kChaseHealth = 50;  // health when the form is shown and after a recovery
  static constexpr float kMaxTeleportHeight = 1.5f;

  engine::Ref<PlayerControllerBase> policeCar;
  bool isInit = false;
  float timeTrace = 10.0f;  // s before the car may give up
  float timeTraceLeft = 0.0f;
  float distanceToRelease = 80.0f;  // m
  float delayRegeneration = 8.0f;   // s
  engine::Ref<PlayerControllerBase> target;
  bool currentMin = false;
  int carId = 0;
  std::vector<engine::Ref<engine::GameObject>> showObjects;
  bool isUpdate = false;
  float strongHit = 10000.0f;  // impulse per damage point
  std::string playerTag = "Player";
  std::string teleport = "Teleport";
  float currentDistance = 0.0f;

  CarPolice() { type = CarType::PoliceCar; }

  void DoShow() override;
  void DoHide() override;
  // One chase step of this car: follow the player's car, count down, keep the closest-car values.
  void UpdateChase();
  // True when this car has lost the player; `outRange` when by time and distance.
  bool IsEscape(bool& outRange) const;
  void ApplyDamage(const engine::Collision& collision);
  engine::Routine AutoRegeneration(float delay);
  void ShowListObject(bool shown);

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The five components the chase form drives with, on or off.
  void EnableDriving(bool on);
  engine::Transform* TargetCar() const;
};
