#pragma once
// A failure zone: an accepted contact in Play fails the player's mission
// (GameplayController::LevelFailed).
#include "gameplay/level/ContactObject.hpp"

class GameOverZone : public ContactObject {
 public:
  void DoContact(PlayerControllerBase* driver) override;
};
