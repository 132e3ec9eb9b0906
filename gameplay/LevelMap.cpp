#include "gameplay/LevelMap.hpp"

#include "engine/core/Transform.hpp"
#include "gameplay/GameplayController.hpp"

engine::Transform* LevelMap::GetPlayerPosition(engine::Quaternion& rotation, bool remove) {
  rotation = GameplayController::cityStartRotation;
  if (startPositions.empty() || !startPositions.front()) return nullptr;
  engine::Transform* point = startPositions.front().get();
  rotation = point->rotation();
  if (remove) startPositions.erase(startPositions.begin());
  return point;
}

engine::Transform* LevelMap::GetClosestResetPoint(engine::Vector3 position, float maxHeight) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (const engine::Ref<engine::Transform>& entry : resetPoints) {
    engine::Transform* point = entry.get();
    if (!point) continue;
    const float distance = engine::Vector3::Distance(position, point->position());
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
