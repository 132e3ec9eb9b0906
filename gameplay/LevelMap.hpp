#pragma once
// The root component of every level and mission map template: its start points (the first is the
// player's; a taken point leaves the list) and the reset points where a car is put back on the road.
// A mission map derives from it and sets up its route and checkpoints in Init.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Transform;
}

class LevelMap : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> resetPoints;     // entries may be gone
  std::vector<engine::Ref<engine::Transform>> startPositions;  // in order; the first is the player's

  // Nothing for a plain map; a mission map sets up its route and checkpoints.
  virtual void Init() {}

  // The first start point, or none; `rotation` is that point's, else the city start rotation.
  // With `remove` the point leaves the list.
  engine::Transform* GetPlayerPosition(engine::Quaternion& rotation, bool remove);
  // A car's start: the first start point, taken off the list, with its rotation. The player's form
  // (`isPlayer`) picks by the car count: of two cars the first, of four or more the fourth,
  // and one car alone the midpoint of the first two, which stay listed. Without a start point left,
  // the city start pose (logged).
  engine::Vector3 GetStartPosition(engine::Quaternion& rotation, int carCount, bool isPlayer);
  // The reset point closest to `position` among those below `maxHeight`; the first existing point
  // is taken whatever its height, and of equally distant points the earlier wins. Without any
  // existing point, the map's own transform.
  engine::Transform* GetClosestResetPoint(engine::Vector3 position, float maxHeight);
};
