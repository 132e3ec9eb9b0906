#pragma once
// What the quests and the level objects show on the play screen: the mission timer, the jump toasts
// and the progress bar. The interface implements it and the composition root wires it
// (framework/Wiring.hpp). Unwired, nothing is shown.
#include <string>

class QuestHud {
 public:
  virtual ~QuestHud() = default;
  // The mission timer with the seconds left.
  virtual void ShowTimer(float seconds) = 0;
  // The jump toast `id` with `message`, for `lifeSeconds`.
  virtual void ShowJumpToast(const std::string& id, const std::string& message, float lifeSeconds) = 0;
  // Ends the live toast kept under `id`, when there is one.
  virtual void BreakToast(const std::string& id) = 0;
  // The progress bar with its title, filled to `fill` (0 to 1).
  virtual void ShowProgress(const std::string& title, float fill) = 0;
  virtual void HideProgress() = 0;
};
