#pragma once
// The landing of a jump mission: a car in Run, while the gameplay controller is DoingQuest and the
// game has not ended, stops and waits `delayToComplete` seconds, then becomes Complete when its
// quest of `checkingType` had passed a mission target at the contact, else Failed. The live streak
// toasts end at the contact.
#include "data/GameMode.hpp"
#include "gameplay/level/MissionEndRoutine.hpp"
#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class JumpResultTrigger : public engine::MonoBehaviour {
 public:
  static constexpr const char* kDriftToast = "Drift";
  static constexpr const char* kAirTimeToast = "AirTime";

  float delayToComplete = 1.5f;  // s of game time
  GameMode checkingType = GameMode::JumpCrash;

  void Contact(PlayerControllerBase* driver);
  // Stops the pending end; the car drives on.
  void StopCoroutine();

  void OnDestroy() override;

  // True while a car may be ended: the game not ended, the car in Run, the controller DoingQuest.
  static bool CanEnd(const PlayerControllerBase& driver);

 private:
  MissionEndRoutine end_;
};
