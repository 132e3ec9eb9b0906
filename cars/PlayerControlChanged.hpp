#pragma once
// Designer actions on the player car's control word: each entry runs `DoAction` when the posted
// word equals its id and `ElseAction` otherwise. Designers bind ControlSettingChanged to a slot.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class PlayerControlChanged : public engine::MonoBehaviour {
 public:
  enum ControlId : int {
    BLOOK_ALL = -1,
    FULL_CONTROL = 0,
    BLOCK_NITRO = 1,
    BLOCK_DRIVE = 2,
    ONLY_NITRO = 3,
    ONLY_FORWARD = 4,
    KEEP_FORWARD = 5,
  };
  struct Action {
    int controlID = FULL_CONTROL;
    engine::EventSlot<> DoAction;
    engine::EventSlot<> ElseAction;
  };

  std::vector<Action> actions;

  void ControlSettingChanged(int value);
};
