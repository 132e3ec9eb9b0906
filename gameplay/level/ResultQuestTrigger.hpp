#pragma once
// A jump mission's end trigger with a designer verdict: a car in Run, while the gameplay controller
// is DoingQuest and the game has not ended, stops and waits `delayToComplete` seconds, then becomes
// Complete when `isCompleted`, else Failed. With `isCheckingQuest` the verdict is read once, at the
// first contact, from the car's quest of `checkingType` and kept. An exit stops the pending end.
#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "gameplay/level/MissionEndRoutine.hpp"

class PlayerControllerBase;

class ResultQuestTrigger : public engine::MonoBehaviour {
 public:
  bool isCompleted = false;
  float delayToComplete = 1.5f;  // s of game time
  bool isCheckingQuest = false;  // read `isCompleted` from the quest at the first contact
  GameMode checkingType = GameMode::Time;

  void Contact(PlayerControllerBase* driver);
  // Stops the pending end; the car drives on.
  void ContactExit(PlayerControllerBase* driver);
  void StopCoroutine();

  void OnDestroy() override;

 private:
  MissionEndRoutine end_;
};
