/*
 * Lets callers ask for the quest mode without knowing the controller.
 */
#include "data/MainQuestLink.hpp"

#include "framework/Wiring.hpp"

std::optional<GameMode> MainQuestLink::CurrentMode() {
  MainQuestLink* link = Wiring<MainQuestLink>::Get();
  return link ? link->currentMainQuestMode() : std::nullopt;
}
