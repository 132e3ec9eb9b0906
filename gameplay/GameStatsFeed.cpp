#include "gameplay/GameStatsFeed.hpp"

#include <algorithm>
#include <cmath>

#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "data/GameMode.hpp"
#include "data/GameStats.hpp"
#include "gameplay/GameplayController.hpp"
#include "vehicle/CarController.hpp"

namespace {

// The share of the route driven over the car's laps; 0 while it follows none.
float RouteProgress(const PlayerControllerBase& car) {
  const PathStatistics* path = car.pathStatistics.get();
  if (!path || !path->run()) return 0.0f;
  const float laps = static_cast<float>(std::max(car.stoplap, 1));
  return std::clamp(path->pathProcess() / laps, 0.0f, 1.0f);
}

}  // namespace

void GameStatsFeed::Feed(const PlayerControllerBase* car) {
  if (!car) {
    GameStats::set_Speed(0.0f);
    GameStatsBase::set_Process(0.0f);
    return;
  }
  // The top speed first, so the gauge's fill reads against the car's own scale.
  if (const vehicle::CarController* controller = car->carController.get()) GameStats::set_SpeedMax(controller->maxspeed);
  GameStats::set_Speed(std::fabs(car->statistics.speed()));
  const int order = car->statistics.order();
  if (order >= 0 && car->ExitsQuestType(GameMode::Pvp)) GameStatsBase::set_Rank(order + 1);
  GameStatsBase::set_Process(RouteProgress(*car));
}

void GameStatsFeed::LateUpdate() { Feed(GameplayController::PlayerController()); }
