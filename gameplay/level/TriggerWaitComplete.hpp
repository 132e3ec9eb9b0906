#pragma once
// A finish volume: at the end of the frame in which the check ends, still in Play, the game moves to
// WaitComplete.
#include "gameplay/level/TriggerGameState.hpp"

class TriggerWaitComplete : public TriggerGameState {
 public:
  engine::Routine IECheck() override;
};
