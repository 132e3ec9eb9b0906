/*
 * Passes a driver component's requests straight on to the racing manager, the gameplay controller
 * and the fly-distance counter, and keeps no state of its own. The race clock and the reset point
 * are looked up afresh at each call, with a neutral answer when their source is absent.
 */
#include "gameplay/GameplayDriverLink.hpp"

#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/RacingManager.hpp"
#include "gameplay/level/FlyDistanceCounter.hpp"

float GameplayDriverLink::raceTime() const {
  const RacingManager* racing = RacingManager::instance();
  return racing ? racing->raceTime : 0.0f;
}

void GameplayDriverLink::ActiveQuestZones(bool active) { RacingManager::ActiveQuestZones(active); }

void GameplayDriverLink::DoTimeSlow(float scale, float seconds) { GameplayController::DoTimeSlow(scale, seconds); }

void GameplayDriverLink::CheckResultFailed() { GameplayController::CheckResultFailed(); }

engine::Transform* GameplayDriverLink::ClosestResetPoint(engine::Vector3 position, float heightLimit) {
  ::LevelMap* map = GameplayController::LevelMap();
  // Null without a level map, so the caller must be ready for no reset point.
  return map ? map->GetClosestResetPoint(position, heightLimit) : nullptr;
}

void GameplayDriverLink::StopFlyDistance() { FlyDistanceCounter::StopCount(); }
