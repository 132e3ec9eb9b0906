#pragma once
// A judging volume: at the end of the frame in which the check ends, still in Play, the quest
// controller of the player's car judges its quest of `questType` (WaitComplete when it passed at
// least one mission target, else WaitGameOver).
#include "data/GameMode.hpp"
#include "gameplay/level/TriggerGameState.hpp"

class TriggerCheckingResult : public TriggerGameState {
 public:
  GameMode questType = GameMode::Time;

  engine::Routine IECheck() override;
};
