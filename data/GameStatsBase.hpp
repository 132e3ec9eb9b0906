#pragma once
// Play statistics: every change of the game state is reported as the analytics event
// "gamestate_<state>" (from Init to Tutorial "gamestate_<state>_<mode>", with the level and mode of
// the running main quest or, in free roam, of the current stage's current level), and the
// application's quit as "quit", each with the play parameters (paramBase). Building the parameters
// adds the whole seconds played since the last build to the profile's play time; the fraction left
// over counts toward the next build.
//
// The statics are per runtime; the play-time interval starts at the first use of the class. The
// component subscribes while it exists.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "services/AnalyticsValue.hpp"

class GameStatsBase : public engine::MonoBehaviour {
 public:
  using FloatDelegate = engine::Event<float>;
  using IntDelegate = engine::Event<std::int32_t>;

  static std::string& currentLevelId();
  static std::string& currentLevelMode();
  // Local date-time ticks of the start of the play time not yet added to the profile.
  static std::int64_t openTime();

  static float Process();
  static void set_Process(float value);
  static std::int32_t Rank();
  static void set_Rank(std::int32_t value);
  static FloatDelegate& OnProcessChanged();
  static IntDelegate& OnRankChanged();

  // The play parameters; none without a profile, a current stage or the vehicle catalogue.
  static std::optional<AnalyticsParameters> paramBase();
  static std::string GameStateLog(GameState state);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  static void Log(const std::string& eventName);
};
