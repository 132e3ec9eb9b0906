/*
 * Gathers play parameters from the profile, the catalogues and a per-runtime record, and sends
 * them with analytics events. On a change to a play state the level id and mode are refreshed
 * first, because Log then calls paramBase, which reads them back. paramBase is not a pure read: it
 * also moves played time from the running interval into the profile. Process and Rank live in the
 * same record but are independent of the events; they just notify their listeners on change.
 */
#include "data/GameStatsBase.hpp"

#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/MainQuestLink.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/math/Saturate.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameStateManager.hpp"
#include "services/FirebaseManager.hpp"

namespace {

struct Statics {
  std::string currentLevelId;
  std::string currentLevelMode;
  std::int64_t openTime = engine::Clock::NowTicks();
  float process = 0.0f;
  std::int32_t rank = 0;
  GameStatsBase::FloatDelegate onProcessChanged;
  GameStatsBase::IntDelegate onRankChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Whole seconds played since the interval began; the interval restarts after them, so no fraction is lost.
std::int64_t TakeWholeSecondsPlayed() {
  Statics& s = statics();
  // Integer division drops the fraction: after 12.7 seconds the result is 12 and openTime moves
  // forward by exactly 12 seconds, which leaves 0.7 in the interval.
  const std::int64_t seconds = (engine::Clock::NowTicks() - s.openTime) / engine::Clock::TicksPerSecond;
  s.openTime += seconds * engine::Clock::TicksPerSecond;
  return seconds;
}

bool InPlayStates(GameState state) {
  // The test is on enumerator numbers, so the order of GameState matters: a state placed between
  // Init and Tutorial counts as a play state.
  const int n = static_cast<int>(state);
  return n >= static_cast<int>(GameState::Init) && n <= static_cast<int>(GameState::Tutorial);
}

std::int32_t OwnedVehicles(::VehicleDatas& vehicles) {
  std::int32_t owned = 0;
  for (const VehicleBase& vehicle : vehicles.list) owned += vehicle.isOwner ? 1 : 0;
  return owned;
}

}  // namespace

std::string& GameStatsBase::currentLevelId() { return statics().currentLevelId; }
std::string& GameStatsBase::currentLevelMode() { return statics().currentLevelMode; }
std::int64_t GameStatsBase::openTime() { return statics().openTime; }

float GameStatsBase::Process() { return statics().process; }
void GameStatsBase::set_Process(float value) {
  // An unchanged value returns before the event; a changed one is stored first, so listeners that
  // call Process() read the new value.
  if (statics().process == value) return;
  statics().process = value;
  statics().onProcessChanged.Invoke(value);
}
std::int32_t GameStatsBase::Rank() { return statics().rank; }
void GameStatsBase::set_Rank(std::int32_t value) {
  if (statics().rank == value) return;
  statics().rank = value;
  statics().onRankChanged.Invoke(value);
}
GameStatsBase::FloatDelegate& GameStatsBase::OnProcessChanged() { return statics().onProcessChanged; }
GameStatsBase::IntDelegate& GameStatsBase::OnRankChanged() { return statics().onRankChanged; }

std::string GameStatsBase::GameStateLog(GameState state) { return AnalyticsEvents::GameStateEvent(ToString(state)); }

std::optional<AnalyticsParameters> GameStatsBase::paramBase() {
  ::UserData* profile = DataManager::UserData();
  ::StageDatas* stages = DataManager::StageDatas();
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  // These checks must stay ahead of TakeWholeSecondsPlayed: when something is missing the interval
  // is left running, and its time is counted by a later build.
  if (!profile || !stages || !stages->current() || !vehicles) return std::nullopt;

  // Taking the seconds restarts the interval, so they have to reach the profile here or they would
  // be lost.
  profile->set_totalTimePlay(engine::SaturatingAdd(profile->totalTimePlay(), TakeWholeSecondsPlayed()));
  const std::int64_t totalPlay = profile->totalPlay();
  // Plays not completed are derived rather than stored: 10 plays with 7 completed give a
  // totalGameOver of 3. The completed count is widened to 64 bits before it is negated.
  return AnalyticsParameters{
      {"levelId", currentLevelId()},
      {"game_mode", currentLevelMode()},
      {"totalPlay", totalPlay},
      {"totalWin", profile->totalWin},
      {"totalComplete", profile->totalComplete},
      {"totalGameOver", engine::SaturatingAdd(totalPlay, -std::int64_t{profile->totalComplete})},
      {"gameStage", ToString(GameStateManager::CurrentState())},
      {"totalVehicle", OwnedVehicles(*vehicles)},
  };
}

void GameStatsBase::Log(const std::string& eventName) {
  // When no parameters can be built the event is still sent, with its name alone.
  if (const std::optional<AnalyticsParameters> parameters = paramBase())
    FirebaseManager::LogEvent(eventName, *parameters);
  else
    FirebaseManager::LogEvent(eventName);
}

void GameStatsBase::Awake() {
  statics();  // the play-time interval starts no later than the component
  GameStateManager::OnGameStateChanged().Add(this, &GameStatsBase::OnGameStateChanged);
}

// Uses the same object and method pair as the Add in Awake, so the subscription ends with the
// component.
void GameStatsBase::OnDestroy() { GameStateManager::OnGameStateChanged().Remove(this, &GameStatsBase::OnGameStateChanged); }

void GameStatsBase::OnApplicationQuit() { Log(AnalyticsEvents::QUIT); }

void GameStatsBase::OnGameStateChanged(GameState current, GameState /*last*/, const GameStateData& /*data*/) {
  // Outside the play range the id and mode are left untouched, so these events still carry the
  // level of the last play state.
  if (!InPlayStates(current)) return Log(GameStateLog(current));

  // A running quest takes precedence over the stage's level and puts its mode name in both the id
  // and the mode. With neither a quest nor a current level, the earlier values stay.
  if (const std::optional<GameMode> quest = MainQuestLink::CurrentMode()) {
    currentLevelId() = currentLevelMode() = ToString(*quest);
  } else if (::StageDatas* stages = DataManager::StageDatas(); StageLevel* level = stages ? stages->currentLevel() : nullptr) {
    currentLevelId() = level->id;
    currentLevelMode() = ToString(level->mode);
  }
  Log(AnalyticsEvents::GameStateEvent(ToString(current), currentLevelMode()));
}
