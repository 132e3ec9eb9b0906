// The end of a mission: the result states, their delayed announcement, the direct verdicts on the
// player's car and the analytics of leaving a mission.
#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameStatsBase.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "services/FirebaseManager.hpp"
#include "vehicle/CarController.hpp"

namespace {

using State = GameplayController::State;
using PlayerState = PlayerControllerBase::PlayerState;

// km/h; a car slower than this counts as at rest for the last verdict.
constexpr float kRestSpeed = 5.0f;

// Without a player car the verdict is dropped.
void SetPlayerCarState(PlayerState state) {
  if (PlayerControllerBase* car = GameplayController::PlayerController()) car->set_state(state);
}

}  // namespace

// Stores the data and the teleport flag before changing the state, so whatever reacts to the new
// state finds both in place. Without an instance the result is lost.
void GameplayController::MissionResult(GameMode questType, const std::string& questTitle, int rank, int reward,
                                       int bonus, bool isComplete) {
  GameplayController* self = instance();
  if (!self) return;
  self->resultData = {questType, questTitle, rank, reward, bonus};
  // Written for each result, so a request left from an earlier mission cannot leak into this one.
  // GameStatePlay uses it up.
  self->requestTeleport = questType == GameMode::Trial || questType == GameMode::Megaramp;
  self->set_currentState(isComplete ? State::MissionCompleted : State::MissionFailed);
}

void GameplayController::MissionCompleted() { AnnounceResult(true); }

void GameplayController::MissionFailed() { AnnounceResult(false); }

void GameplayController::AnnounceResult(bool complete) {
  StopMissionUpdateComponent();
  // Real time: a slow motion at the finish must not hold the result back.
  engine::Tweens::DelayedCall(delayCompleted, [this, complete] {
    // resultData is read when the delay ends, not when the call is scheduled, so it must stay
    // unchanged until then; the verdict itself is captured by value.
    GameStateData data = GameStateData::Of(resultData);
    if (complete) GameStateManager::Complete(data);
    else GameStateManager::GameOver(data);
  }).SetTarget(gameObject());
}

// Finishes a mission only from one of the two result states. In FreeRun, which IEStart sets before
// it calls Play, this does nothing.
void GameplayController::GameStatePlay() {
  if (_currentState != State::MissionCompleted && _currentState != State::MissionFailed) return;
  // The flag is copied and cleared before MissionFinish, so one request serves one finish.
  const bool teleport = requestTeleport;
  requestTeleport = false;
  MissionFinish(teleport);
}

void GameplayController::LevelComplete() { SetPlayerCarState(PlayerState::Complete); }

void GameplayController::LevelFailed() { SetPlayerCarState(PlayerState::Failed); }

// Gives the last verdict. Destroy and JumpDistance can still be won here, but only if a target of
// the matching kind exists and passes and the car is at rest; other modes fail at once. With a
// passed target, 4.9 km/h completes the level and exactly 5 km/h fails it.
void GameplayController::CheckResultFailed() {
  ModeData* data = modeData();
  LevelTargetType kind;
  switch (Mode()) {
    case GameMode::Destroy:
      kind = LevelTargetType::Destroy;
      break;
    case GameMode::JumpDistance:
      kind = LevelTargetType::Fly;
      break;
    default:
      return LevelFailed();
  }
  // Stays null without mode data or a matching target, which leads to failure. The first match
  // decides, even if a later target has the same kind.
  LevelTarget* target = nullptr;
  if (data)
    for (LevelTarget& candidate : data->targets)
      if (candidate.target() == kind) {
        target = &candidate;
        break;
      }
  PlayerControllerBase* car = PlayerController();
  const bool atRest = car && car->carController && car->carController->speed() < kRestSpeed;
  if (target && atRest && target->IsPass()) LevelComplete();
  else LevelFailed();
}

std::string GameplayController::GameStateStringLog() {
  return AnalyticsEvents::GameStateEvent(ToString(GameStateManager::CurrentState()));
}

// Builds the event name from the state event, the level's mode and the optional text, joined by
// underscores. Without a current level the mode part is empty but its underscore stays: event "X"
// with text "a" becomes "X__a".
void GameplayController::LogState(const std::string& text) {
  ::StageDatas* stages = DataManager::StageDatas();
  const StageLevel* level = stages ? stages->currentLevel() : nullptr;
  std::string name = GameStateStringLog() + "_" + (level ? ToString(level->mode) : std::string());
  if (!text.empty()) name += "_" + text;
  // Missing base parameters become an empty set, so the event is still sent.
  FirebaseManager::LogEvent(name, GameStatsBase::paramBase().value_or(AnalyticsParameters{}));
}
