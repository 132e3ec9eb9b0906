/*
 * Creates the fixed test map out of source objects, builds a surface over them, and answers where
 * a point lies on that map. The predicates do not look at the scene: they repeat its coordinates,
 * so a change to the geometry in Create has to be made in them and in the header's constants too.
 * The surface comes last because its build gathers the sources that exist by then.
 */
#include "tests/engine/nav/RoadLoopMap.hpp"

#include "engine/nav/NavMeshSource.hpp"

namespace tarmac::test {

using engine::GameObject;
using engine::NavMeshSource;
using engine::Vector3;

namespace {

void FlatQuad(NavMeshSource* source, float x0, float z0, float x1, float z1, float y) {
  source->AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

}  // namespace

engine::NavMeshSurface* RoadLoopMap::Create() {
  auto* ground = GameObject::Create("Ground")->AddComponent<NavMeshSource>();
  FlatQuad(ground, 0, 0, 100, 100, 0);

  auto* road = GameObject::Create("Road")->AddComponent<NavMeshSource>();
  road->set_area("Road");
  const float y = 0.05f;
  // The south and north strips take in the corners, and the west and east strips fill z 18..82
  // between them, so the four meet edge to edge without overlapping.
  FlatQuad(road, 10, 10, 90, 18, y);  // south
  FlatQuad(road, 10, 82, 90, 90, y);  // north
  FlatQuad(road, 10, 18, 18, 82, y);  // west
  FlatQuad(road, 82, 18, 90, 82, y);  // east

  auto* block = GameObject::Create("Block")->AddComponent<NavMeshSource>();
  block->set_area("Not Walkable");
  // Centre and size: x and z 40..60, y 0..4. The ground runs on underneath, so it is the area that
  // closes this part off, not a hole in the floor.
  block->AddBox({50, 2, 50}, {20, 4, 20});

  auto* island = GameObject::Create("Island")->AddComponent<NavMeshSource>();
  FlatQuad(island, 200, 200, 210, 210, 0);

  auto* surface = GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->BuildNavMesh();
  return surface;
}

bool RoadLoopMap::OnRoad(Vector3 p, float margin) {
  const auto within = [margin](float v, float lo, float hi) { return v >= lo - margin && v <= hi + margin; };
  const bool inOuter = within(p.x, 10, 90) && within(p.z, 10, 90);
  // The margin widens the band on both sides by shrinking the inner square as the outer one grows.
  // With 0.6 the point (18.5, 50) still counts as road, while (18.7, 50) does not.
  const bool inInner = p.x > 18 + margin && p.x < 82 - margin && p.z > 18 + margin && p.z < 82 - margin;
  return inOuter && !inInner;
}

bool RoadLoopMap::InObstacle(Vector3 p) {
  // Strict comparisons: a point exactly on the outline is outside.
  return p.x > kObstacleMin && p.x < kObstacleMax && p.z > kObstacleMin && p.z < kObstacleMax;
}


float RoadLoopMap::FlatDistance(Vector3 a, Vector3 b) { return engine::Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

}  // namespace tarmac::test
