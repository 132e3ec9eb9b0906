#pragma once
// What the quest controller shows on the play screen: the mission timer and the jump toast. The
// interface implements it and the composition root wires it (framework/Wiring.hpp). Unwired,
// nothing is shown.
#include <string>

class QuestHud {
 public:
  virtual ~QuestHud() = default;
  // The mission timer with the seconds left.
  virtual void ShowTimer(float seconds) = 0;
  // The jump toast `id` with `message`, for `lifeSeconds`.
  virtual void ShowJumpToast(const std::string& id, const std::string& message, float lifeSeconds) = 0;
};
