/*
 * Hands out start poses from an ordered list and finds the reset point for a car. GetStartPosition
 * usually uses up a point, so its result depends on the calls before it, whereas GetPlayerPosition
 * can leave the list as it is. When no start point is left, the city start values of
 * GameplayController step in.
 */
#include "gameplay/LevelMap.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/GameplayController.hpp"

engine::Transform* LevelMap::GetPlayerPosition(engine::Quaternion& rotation, bool remove) {
  rotation = GameplayController::cityStartRotation;
  // Only the front entry is looked at: if it is gone, the answer is none even when later points
  // exist.
  if (startPositions.empty() || !startPositions.front()) return nullptr;
  engine::Transform* point = startPositions.front().get();
  rotation = point->rotation();
  if (remove) startPositions.erase(startPositions.begin());
  return point;
}

engine::Vector3 LevelMap::GetStartPosition(engine::Quaternion& rotation, int carCount, bool isPlayer) {
  std::erase_if(startPositions, [](const engine::Ref<engine::Transform>& point) { return !point; });
  if (startPositions.empty()) {
    engine::Debug::LogWarning("LevelMap: no start point left; the car starts at the city start");
    rotation = GameplayController::cityStartRotation;
    return GameplayController::cityStartPosition;
  }
  std::size_t chosen = 0;
  if (isPlayer) {
    // Capping by the points left keeps the index in range: four cars with five points take index
    // 3, but four cars with three points count as three and take index 0.
    const int cars = std::min(carCount, static_cast<int>(startPositions.size()));
    if (cars == 1 && startPositions.size() >= 2) {
      rotation = startPositions[0]->rotation();
      return (startPositions[0]->position() + startPositions[1]->position()) * 0.5f;
    }
    if (cars >= 4) chosen = 3;
  }
  engine::Transform* point = startPositions[chosen].get();
  // Later points move down one place, so the next caller sees a shorter list in the same order.
  startPositions.erase(startPositions.begin() + static_cast<std::ptrdiff_t>(chosen));
  rotation = point->rotation();
  return point->position();
}

engine::Transform* LevelMap::GetClosestResetPoint(engine::Vector3 position, float maxHeight) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (const engine::Ref<engine::Transform>& entry : resetPoints) {
    engine::Transform* point = entry.get();
    if (!point) continue;
    const float distance = engine::Vector3::Distance(position, point->position());
    // With a limit of 10, a first point at height 20 and distance 50 still beats a second at
    // height 5 and distance 60.
    if (!best) {
      best = point;  // the first existing point counts whatever its height
      bestDistance = distance;
    } else if (point->position().y < maxHeight && distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best ? best : transform();
}
