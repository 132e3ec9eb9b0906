// Which modes end with a result, and how each is evaluated.
#include <algorithm>
#include <utility>

#include "cars/PlayerControllerBase.hpp"
#include "data/RewardDatas.hpp"
#include "data/Stage.hpp"
#include "data/StageLevel.hpp"
#include "engine/math/Mathf.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/DebugMode.hpp"

namespace {

// Lies outside the podium places. It selects the reward of a failed mission and stands in as the
// position of a race without a usable finish.
constexpr int kFailedRank = 4;
// A race is won from the podium: places 0 to 2.
constexpr int kPodiumPlaces = 3;

int RewardFor(int rank) { return RewardDatas::GetReward(rank).value; }

}  // namespace

// Register consults this table before accepting a level and OnStateChanged consults it again at
// the end, so a new mode becomes playable only once it has a case here.
QuestController::Evaluation QuestController::FindEvaluation(GameMode type) const {
  switch (type) {
    case GameMode::Trial:
      return &QuestController::UpdateQuestTrial;
    case GameMode::Megaramp:
      return &QuestController::UpdateQuestMegaramp;
    case GameMode::Parking:
      return &QuestController::UpdateQuestParking;
    case GameMode::JumpCrash:
      return &QuestController::UpdateQuestJumpCrash;
    case GameMode::Pvp:
      return &QuestController::UpdateQuestRacePvp;
    default:
      return nullptr;
  }
}

void QuestController::UpdateQuestTrial(StageLevel& quest, bool success) {
  UpdateQuestPassFail(quest, success, "TRIAL MASTER");
}

void QuestController::UpdateQuestMegaramp(StageLevel& quest, bool success) {
  UpdateQuestPassFail(quest, success, "MEGA-RAMP MASTER");
}

void QuestController::UpdateQuestParking(StageLevel& quest, bool success) {
  UpdateQuestPassFail(quest, success, "CAR PARKING");
}

void QuestController::UpdateQuestPassFail(StageLevel& quest, bool success, const std::string& defaultTitle) {
  if (success) quest.set_currentValue(quest.currentValue() + 1);
  // Off the list before the result is handed on, so code reacting to the result no longer sees the
  // quest as active.
  Remove(quest);
  RacingManager::SummeryQuest(quest, success ? 0 : -1);
  const int rank = success ? 0 : kFailedRank;
  const int bonus = success ? GetBonus(quest.timeLeft) : 0;
  CompleteQuest(quest, GetQuestTitle(quest, defaultTitle), rank, RewardFor(rank), bonus, success);
}

// Rank falls as more targets are reached: completeIndex 0, 1 and 2 give ranks 2, 1 and 0, and -1
// gives 3. It does not depend on success, so a run that timed out after reaching a target is still
// paid for that target, only without the time bonus.
void QuestController::UpdateQuestJumpCrash(StageLevel& quest, bool success) {
  Remove(quest);
  RacingManager::SummeryQuest(quest, success ? 0 : -1);
  if (quest.isComplete() && !quest.isCompleteAll()) quest.onCompleted.Invoke(quest.completeIndex);
  const int bonus = success ? GetBonus(quest.timeLeft) : 0;
  // Beyond three targets the reached one would rank below first place and pay less than a failure.
  const int rank = std::max(0, 2 - quest.completeIndex);
  CompleteQuest(quest, GetQuestTitle(quest, "JUMP MASTER"), rank, RewardFor(rank), bonus, success);
}

void QuestController::UpdateQuestRacePvp(StageLevel& quest, bool success) {
  PlayerControllerBase* car = controllerBase.get();
  // Leaves before Remove, so a computer car's race quest stays on its list.
  if (!car || car->isBot()) return;
  Remove(quest);
  // Has to run before the rows are read: it rebuilds the shared list with the player's final
  // place.
  RacingManager::SummeryQuest(quest, -10);
  const std::vector<RacingManager::RaceResult>& rows = RacingManager::vehicleStatisticsResult();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [car](const RacingManager::RaceResult& result) { return result.player.get() == car; });
  if (row == rows.end()) success = false;  // nothing shows where the player finished
  // Places count from 0. Order 1 is second place and wins; order 3 is fourth, keeps position 3 and
  // its reward, but earns no bonus and is reported as not won; a failed race becomes position 4.
  const int position = success ? engine::Mathf::SaturateToInt(row->order) : kFailedRank;
  const bool won = success && position < kPodiumPlaces;
  const int bonus = won ? GetBonus(quest.timeLeft) : 0;
  // Stored counting from 1, so second place is kept as 2 and a failed race as 5.
  quest.set_currentValue(position + 1);
  if (success && !quest.isCompleteAll()) quest.onCompleted.Invoke(position);
  CompleteQuest(quest, GetQuestTitle(quest, "STREET RACE"), position, RewardFor(position), bonus, won);
  if (PathStatistics* path = car->pathStatistics.get()) path->Stop();
}

std::string QuestController::GetQuestTitle(const StageLevel& quest, const std::string& defaultTitle) {
  // The default covers a quest without a stage, a stage that is not found and one with an empty
  // description.
  if (quest.stageParent.empty()) return defaultTitle;
  const Stage* stage = GameplayController::GetStage(quest.stageParent);
  return stage && !stage->description.empty() ? stage->description : defaultTitle;
}

// For example, 10.5 s left make 15.75 and so a bonus of 15.
int QuestController::GetBonus(float secondsLeft) { return engine::Mathf::SaturateToInt(secondsLeft * 1.5f); }

void QuestController::CompleteQuest(StageLevel& quest, std::string title, int rank, int reward, int bonus,
                                    bool isComplete) {
  // Applies to any mode, so a parking mission that ended by time or success also stops counting
  // collisions.
  startCountCollision = false;
  if (DebugMode::IsOn()) title = quest.id;
  GameplayController::MissionResult(quest.mode, title, rank, reward, bonus, isComplete);
}
