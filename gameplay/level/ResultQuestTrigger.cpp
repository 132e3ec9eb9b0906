/*
 * Turns a car's contact into a delayed Complete or Failed by handing the verdict to
 * MissionEndRoutine; exit, stop and destruction all cancel it there.
 */
#include "gameplay/level/ResultQuestTrigger.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "data/StageLevel.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/level/JumpResultTrigger.hpp"
#include "gameplay/level/LevelCar.hpp"

void ResultQuestTrigger::Contact(PlayerControllerBase* driver) {
  if (!driver || !JumpResultTrigger::CanEnd(*driver)) return;
  if (isCheckingQuest) {
    // Cleared even when no quest is found; the verdict set in isCompleted then stands.
    isCheckingQuest = false;
    const QuestController* quests = QuestControllerOf(driver);
    if (const StageLevel* quest = quests ? quests->GetQuest(checkingType) : nullptr) isCompleted = quest->isComplete();
  }
  end_.Start(*this, *driver, delayToComplete, isCompleted);
}

void ResultQuestTrigger::ContactExit(PlayerControllerBase*) { end_.Cancel(*this); }

void ResultQuestTrigger::StopCoroutine() { end_.Cancel(*this); }

void ResultQuestTrigger::OnDestroy() { end_.Cancel(*this); }
