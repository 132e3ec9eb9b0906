/*
 * Adds a one-time point to the quest of the car that drives through. OnTriggerEnter filters the
 * car and marks the point taken, then CollectPoint raises the quest's count. The event and the
 * optional judging come last, so both see the new count.
 */
#include "gameplay/level/QuestTargetPointCollect.hpp"

#include <exception>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Log.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/QuestHud.hpp"
#include "gameplay/level/LevelCar.hpp"

namespace {
using PlayerState = PlayerControllerBase::PlayerState;

// The count against the last target, as the jump toast shows it.
void ShowJumpCount(const StageLevel& quest) {
  QuestHud* hud = Wiring<QuestHud>::Get();
  if (!hud) return;
  // With 3 collected and a last target of 5 the toast reads 3/5.
  const int target = quest.missions.empty() ? 0 : quest.missions.back().target;
  const std::string count = quest.missions.empty() ? "0/0" : std::to_string(quest.currentValue()) + "/" + std::to_string(target);
  hud->ShowJumpToast(QuestController::kJumpCrashToast, count, QuestController::kJumpToastLife);
}
}  // namespace

void QuestTargetPointCollect::OnTriggerEnter(engine::Collider* other) {
  if (isCollect) return;
  PlayerControllerBase* driver = DriverOfCollider(other);
  if (!driver || driver->state() != PlayerState::Run || driver->isBot()) return;
  // Set before anything else runs, so another collider of the same car cannot count the point
  // twice. It stays set even when the car holds no matching quest.
  isCollect = true;
  CollectPoint(driver);
  OnColect.Invoke(point);
  if (!isSummeryQuest) return;
  if (QuestController* quests = QuestControllerOf(driver)) quests->CalculateQuestResult(questType);
}

void QuestTargetPointCollect::CollectPoint(PlayerControllerBase* driver) {
  if (!driver || driver->state() != PlayerState::Run) return;
  QuestController* quests = QuestControllerOf(driver);
  StageLevel* quest = quests ? quests->GetQuest(questType) : nullptr;
  if (!quest) return;
  quest->set_currentValue(quest->currentValue() + point);
  if (questType != GameMode::JumpCrash) return;
  // A failing toast is only logged: the count is already raised, and the caller still has to fire
  // the event and judge the quest.
  try {
    ShowJumpCount(*quest);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("QuestTargetPointCollect: ") + error.what());
  }
}
