// Mission preparation and start: from an accepted quest to a running race, the restart of the
// current mission and the player's quitting of it.
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"

void GameplayController::InitQuest(StageLevel& quest) {
  if (GameplayController* controller = instance()) controller->StartCoroutine(controller->PrepareQuest(quest));
}

engine::Routine GameplayController::PrepareQuest(StageLevel& quest) {
  set_currentMainQuest(&quest);
  co_return;
}

void GameplayController::PlayerPrepareQuest(::LevelMap&, WayPointContainer*) {}

void GameplayController::StartMission(StageLevel&, int) { set_currentState(State::DoingQuest); }

void GameplayController::RestartMainMission() {}

void GameplayController::SkipMission() {}

void GameplayController::StopMissionUpdateComponent() {}
