#pragma once
// A failure volume: as soon as the check ends, still in Play, the game moves to WaitGameOver.
#include "gameplay/level/TriggerGameState.hpp"

class TriggerWaitGameOver : public TriggerGameState {
 public:
  engine::Routine IECheck() override;
};
