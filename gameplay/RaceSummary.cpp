// The street-race summary, built when the player's race quest is evaluated.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/NumberFormat.hpp"
#include "gameplay/RacingManager.hpp"

namespace {

// Kept per runtime rather than in the manager, so the evaluation can read the rows through a
// static call.
struct SummaryStatics {
  std::vector<RacingManager::RaceResult> rows;
};

// Sorts behind any finite time, which puts a car that never gets there last.
constexpr float kNever = std::numeric_limits<float>::infinity();

// The race time of a car that has not finished: when it reaches (or reached) the player's
// distance `d`, the player being there at `t`. A car that never moved never gets there.
float ProjectedTime(const PlayerStatistics& stats, float d, float t) {
  // With the player at 1000 after 60 s, a car at 900 averaging 20 gets 60 + 100 / 20 = 65, and one
  // at 1100 gets 55.
  const float gap = d - stats.distance();
  if (gap == 0.0f) return t;
  const float speed = stats.averageSpeed;
  // Written as a negated comparison so that a speed that is not a number is caught as well as zero
  // and negative ones.
  if (!(speed > 0.0f) || !std::isfinite(speed) || !std::isfinite(gap)) return kNever;
  return std::max(0.0f, t + gap / speed);
}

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
  // Stops Update from sorting by distance again, which would replace the order fixed here.
  isRun = false;
  std::vector<RaceResult>& rows = vehicleStatisticsResult();
  // Cleared before the player is looked for, so without a player car the evaluation finds no row
  // and counts the race as lost instead of reading an earlier race.
  rows.clear();
  const std::vector<PlayerControllerBase*> cars = vehicles();
  auto player = std::find_if(cars.begin(), cars.end(), [](PlayerControllerBase* car) { return car->statistics.id == 1; });
  if (player == cars.end()) {
    engine::Debug::LogWarning("RacingManager: the race summary has no player car");
    return;
  }
  const float d = (*player)->statistics.distance();
  const float t = (*player)->statistics.raceTime();
  for (PlayerControllerBase* car : cars) {
    PlayerStatistics& stats = car->statistics;
    // A car with its laps done keeps its recorded result. An unfinished player has a gap of 0 to
    // itself and so gets its own current time.
    if (stats.lap() < lapCount) stats.raceTimeResult = ProjectedTime(stats, d, t);
    stats.set_raceTime(stats.raceTimeResult);
  }
  // Sorts by the times just written, so it has to follow the loop; vehicleStatistics below then
  // returns the cars in that order.
  UpdatePositonsOrder(false, false);

  const std::vector<PlayerStatistics*> sorted = vehicleStatistics();
  // The list has a front, since the player's car was found above. The first entry holds the
  // smallest time, and the deltas are measured from it.
  const float winner = sorted.front()->raceTime();
  for (PlayerStatistics* stats : sorted) {
    PlayerControllerBase* car = *std::find_if(cars.begin(), cars.end(), [stats](PlayerControllerBase* c) {
      return &c->statistics == stats;
    });
    const float delta = stats->raceTime() - winner;
    rows.push_back({car, static_cast<float>(stats->order()), stats->raceTime(), delta});
    using engine::text::ToString;
    engine::Debug::Log(stats->name + " | order: " + ToString(static_cast<float>(stats->order())) +
                       " | time: " + ToString(stats->raceTime()) + " | Delta: " + ToString(delta));
  }
}
