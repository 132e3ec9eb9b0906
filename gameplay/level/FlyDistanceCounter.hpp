#pragma once
// How far the player's car flies from a ramp: StartCount (bound at the ramp's take-off) starts the
// count; late in every frame the straight-line distance from this object to the car raises the
// car's FLYDISTANCE to the farthest so far, and every `addmoneyDistance` metres gained since the
// last payment add one to the wallet's per-play earned soft currency.
//
// One flight at a time: a count runs until the car lands (its first ground contact after leaving
// the ground), another counter starts, any counter is enabled or disabled, or the car is teleported.
// Each flight is measured and paid from the ramp afresh.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;

class FlyDistanceCounter : public engine::MonoBehaviour {
 public:
  float addmoneyDistance = 10.0f;  // m per soft currency
  float lastDistanceReward = 0.0f;

  engine::Ref<PlayerControllerBase> player;

  // The farthest distance of the current flight, shared by all counters.
  static float maxAirDistance();
  // A count runs (on whichever counter started it).
  static bool isUpdate();
  // Ends the count in progress; the teleport of the player's car calls it.
  static void StopCount();

  // Starts the count for the player's car; any other car is ignored.
  void StartCount(PlayerControllerBase* driver);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool airborne_ = false;  // the car has left the ground since StartCount
};
