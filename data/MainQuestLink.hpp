#pragma once
// The main quest the gameplay controller is running, as the data layer's play statistics see it: its
// game mode, or none in free roam. Gameplay implements it and the composition root wires it
// (framework/Wiring.hpp); unwired, no main quest is running.
#include <optional>

#include "data/GameMode.hpp"

class MainQuestLink {
 public:
  virtual ~MainQuestLink() = default;
  virtual std::optional<GameMode> currentMainQuestMode() = 0;

  // Through the wired controller; none unwired.
  static std::optional<GameMode> CurrentMode();
};
