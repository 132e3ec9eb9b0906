// Which modes end with a result, and how each is evaluated.
#include "gameplay/QuestController.hpp"

QuestController::Evaluation QuestController::FindEvaluation(GameMode type) const {
  switch (type) {
    // Trial, Megaramp, Parking, JumpCrash and Pvp get theirs with the mission results; every other
    // mode has none.
    default:
      return nullptr;
  }
}
