// The street-race summary, built when the player's race quest is evaluated.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "gameplay/RacingManager.hpp"

namespace {

struct SummaryStatics {
  std::vector<RacingManager::RaceResult> rows;
};

// Unknown or endless times sort last, so the order stays a strict weak one.
float Finite(float seconds) { return std::isfinite(seconds) ? seconds : std::numeric_limits<float>::infinity(); }

}  // namespace

std::vector<RacingManager::RaceResult>& RacingManager::vehicleStatisticsResult() {
  return engine::PerRuntime<SummaryStatics>::Get().rows;
}

void RacingManager::SummeryQuest(const StageLevel& quest, int) {
  if (quest.mode != GameMode::Pvp) return;
  if (RacingManager* self = instance()) self->SummeryQuestRace();
  else engine::Debug::LogWarning("RacingManager: no racing manager for the race summary");
}

void RacingManager::SummeryQuestRace() {
  isRun = false;
  std::vector<RaceResult>& rows = vehicleStatisticsResult();
  rows.clear();
  std::vector<PlayerControllerBase*> cars;
  for (const engine::Ref<PlayerControllerBase>& entry : RaceRegistry::cars())
    if (PlayerControllerBase* car = entry.get()) cars.push_back(car);
  auto player = std::find_if(cars.begin(), cars.end(), [](PlayerControllerBase* car) { return car->statistics.id == 1; });
  if (player == cars.end()) {
    engine::Debug::LogWarning("RacingManager: the race summary has no player car");
    return;
  }
  const float d = (*player)->statistics.distance();
  const float t = (*player)->statistics.raceTime();
  for (PlayerControllerBase* car : cars) {
    PlayerStatistics& stats = car->statistics;
    if (stats.lap() < lapCount) {
      stats.raceTimeResult = Finite(t + std::fabs(d - stats.distance()) / stats.averageSpeed);
      stats.set_raceTime(stats.raceTimeResult);
    } else {
      stats.set_raceTime(stats.raceTimeResult);
    }
  }
  // Registration order breaks ties, so equal times keep their places.
  std::stable_sort(cars.begin(), cars.end(), [](PlayerControllerBase* a, PlayerControllerBase* b) {
    return Finite(a->statistics.raceTime()) < Finite(b->statistics.raceTime());
  });
  const float winner = cars.front()->statistics.raceTime();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    PlayerStatistics& stats = cars[i]->statistics;
    stats.set_order(static_cast<int>(i));
    rows.push_back({cars[i], static_cast<float>(i), stats.raceTime(), stats.raceTime() - winner});
    engine::Debug::Log(stats.name + " | order: " + std::to_string(i) + " | time: " + std::to_string(stats.raceTime()) +
                       " | Delta: " + std::to_string(stats.raceTime() - winner));
  }
}
