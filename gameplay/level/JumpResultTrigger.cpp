/*
 * Settles the outcome of a jump at the moment of contact and hands it to `end_`, which carries out
 * the delayed end. Stopping and destruction both cancel through that same member.
 */
#include "gameplay/level/JumpResultTrigger.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "data/StageLevel.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestHud.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/level/LevelCar.hpp"

bool JumpResultTrigger::CanEnd(const PlayerControllerBase& driver) {
  return !MissionEndRoutine::GameEnded() && driver.state() == PlayerControllerBase::PlayerState::Run &&
         GameplayController::state() == GameplayController::State::DoingQuest;
}

void JumpResultTrigger::Contact(PlayerControllerBase* driver) {
  if (!driver || !CanEnd(*driver)) return;
  QuestController* quests = QuestControllerOf(driver);
  const StageLevel* quest = quests ? quests->GetQuest(checkingType) : nullptr;
  // A car without a quest controller, or without a quest of this type, drives on and its toasts
  // stay.
  if (!quest) return;
  // Read now and passed on as a plain bool, so progress made during the delay no longer changes
  // the result.
  const bool completed = quest->isComplete();
  if (QuestHud* hud = Wiring<QuestHud>::Get()) {
    hud->BreakToast(kDriftToast);
    hud->BreakToast(kAirTimeToast);
  }
  end_.Start(*this, *driver, delayToComplete, completed);
}

void JumpResultTrigger::StopCoroutine() { end_.Cancel(*this); }

void JumpResultTrigger::OnDestroy() { end_.Cancel(*this); }
