/*
 * Produces the statistic that its own quest listens to. InitQuest ties the quest to the drift
 * distance, and LateUpdate grows or clears that distance while RunningCar returns a car.
 */
#include "gameplay/level/StatisticsQuestDrift.hpp"

#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/CarController.hpp"

void StatisticsQuestDrift::InitQuest() {
  Listen(PlayerStatisticsId::DRIFFDISTANCE,
         StatistisQuest(GameMode::Drift, "", "DRIFT DISTANCE", "M", 5.0f, 1.0f, "F0"));
}

void StatisticsQuestDrift::LateUpdate() {
  PlayerControllerBase* car = RunningCar();
  if (!car) return;
  const vehicle::CarController& body = *car->carController;
  PlayerStatistics& statistics = car->statistics;
  const float dt = engine::Time::deltaTime();
  // Dividing by 3.6 turns km/h into m/s: at 90 km/h a frame of 0.02 s adds 25 * 0.02 = 0.5 m.
  if (body.isDrifting()) {
    statistics.set_driffTime(statistics.driffTime() + dt);
    // A distance: a car sliding backwards drifts forwards all the same.
    statistics.set_driffDistance(statistics.driffDistance() + dt * engine::Mathf::Abs(body.speed()) / 3.6f);
    // Refilled on each qualifying frame, so the countdown runs from the last drifting one. At 0.02
    // s a frame, the seventh (0.14 s) is the first to qualify.
    if (statistics.driffTime() > kGraceAfter) driftWait = kGrace;
  } else if (driftWait > 0.0f) {
    // Time and distance stay untouched here, so a drift resumed now continues the same streak.
    driftWait -= dt;
  } else {
    statistics.set_driffTime(0.0f);
    statistics.set_driffDistance(0.0f);
  }
}
