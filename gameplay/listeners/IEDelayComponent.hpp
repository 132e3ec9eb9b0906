#pragma once
// A designer's sequence of game-time waits and event slots. Nothing starts it: a designer starts
// DoActions as a routine of this component.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

class IEDelayComponent : public engine::MonoBehaviour {
 public:
  struct DelayTask {
    float delay = 0.0f;  // s of game time before the slot fires
    engine::EventSlot<> DoAction;
  };
  std::vector<DelayTask> tasks;

  engine::Routine DoActions();
};
