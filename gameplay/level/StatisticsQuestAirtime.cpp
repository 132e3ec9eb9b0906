/*
 * Feeds the car's air time to a streak quest that InitQuest registers on the same statistic.
 */
#include "gameplay/level/StatisticsQuestAirtime.hpp"

#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/Time.hpp"
#include "vehicle/CarController.hpp"

void StatisticsQuestAirtime::InitQuest() {
  Listen(PlayerStatisticsId::AIRTIME, StatistisQuest(GameMode::AirTime, "", "AIR TIME", "S", 1.0f, 10.0f, "F1"));
}

void StatisticsQuestAirtime::LateUpdate() {
  PlayerControllerBase* car = RunningCar();
  if (!car) return;
  const vehicle::CarController& body = *car->carController;
  PlayerStatistics& statistics = car->statistics;
  const bool touching = body.wheelsOnGround() > 0 || body.collisionCount() > 0;
  // A touch writes 0, the value at which the quest pays: a 2.5 s flight earns 25.
  statistics.set_airTime(touching ? 0.0f : statistics.airTime() + engine::Time::deltaTime());
}
