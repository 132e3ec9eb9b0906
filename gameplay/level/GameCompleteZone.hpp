#pragma once
// A finish pad: an accepted contact of a car in Play that is neither teleporting nor wrecked
// completes the player's mission (GameplayController::LevelComplete), after `delayToComplete`
// seconds of game time when above 0. One wait is pending at a time: a new contact starts it again,
// and an accepted exit (with `useContactExit`) or the pad's end stops it. When the wait ends the
// game and the car are checked again, so a car that left Play or started a teleport meanwhile does
// not complete.
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "gameplay/level/ContactObject.hpp"

class GameCompleteZone : public ContactObject {
 public:
  float delayToComplete = 1.5f;  // s of game time

  // Stops the pending wait, when there is one.
  void StopCoroutine();

  void DoContact(PlayerControllerBase* driver) override;
  void DoExitContact(PlayerControllerBase* driver) override;
  void OnDestroy() override;

 private:
  engine::Routine WaitToComplete(engine::Ref<PlayerControllerBase> driver);

  engine::Coroutine pending_;
};
