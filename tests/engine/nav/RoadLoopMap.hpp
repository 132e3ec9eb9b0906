#pragma once
// A small map for navigation tests, 100 m x 100 m of ground with:
//   a square road loop 8 m wide (outer edge 10..90 on x and z, inner edge 18..82), slightly above
//   the ground; a blocking box 20 x 4 x 20 m in the middle (x and z 40..60); and a separate 10 m
//   island at 200..210 that no path reaches.
#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"
#include "engine/nav/NavMeshSurface.hpp"

namespace tarmac::test {

struct RoadLoopMap {
  static constexpr float kObstacleMin = 40.0f;
  static constexpr float kObstacleMax = 60.0f;
  static constexpr engine::Vector3 kIsland{205.0f, 0.0f, 205.0f};

  // Creates the map's objects in the active scene and builds its nav mesh.
  static engine::NavMeshSurface* Create();
  // True when the point lies in the road band (with a margin), seen from above.
  static bool OnRoad(engine::Vector3 p, float margin = 0.6f);
  // True when the point lies inside the obstacle's outline, seen from above.
  static bool InObstacle(engine::Vector3 p);
  // Distance seen from above: mesh points lie up to one cell height above the geometry.
  static float FlatDistance(engine::Vector3 a, engine::Vector3 b);
};

}  // namespace tarmac::test
