/*
 * Follows the scene-level route to a usable mesh: source components hold quads, a surface gathers
 * them when BuildNavMesh is called, and the static NavMesh queries answer from the active surface.
 * The mesh is a snapshot, so sources have to be placed, rotated or deactivated before the build to
 * have an effect on it. The later tests check which surface serves as surfaces are disabled,
 * destroyed, added or rebuilt.
 */
#include "engine/nav/NavMeshSurface.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavMeshWorld.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshSource;
using engine::NavMeshSurface;
using engine::Vector3;

// The quad starts at the object's own origin and is given in local space, so callers place it
// through the transform afterwards.
NavMeshSource* Floor(const char* name, float size, const char* area = "Walkable") {
  auto* source = GameObject::Create(name)->AddComponent<NavMeshSource>();
  source->set_area(area);
  source->AddQuad({0, 0, 0}, {0, 0, size}, {size, 0, size}, {size, 0, 0});
  return source;
}

NavMeshSurface* Build() {
  auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
  surface->BuildNavMesh();
  return surface;
}

// The short reach of 0.5 m makes this a test of the spot itself; use points well inside a floor,
// since the mesh stops short of its edges.
bool MeshAt(Vector3 p, int mask = NavMesh::AllAreas) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, 0.5f, mask);
}

using NavMeshSurfaceTest = tarmac::test::EngineTest;

TEST_F(NavMeshSurfaceTest, SourcesAreReadThroughTheirTransforms) {
  NavMeshSource* road = Floor("Road", 20, "Road");
  road->transform()->set_position({100, 2, 0});
  road->transform()->set_eulerAngles({0, 90, 0});  // local +z now runs along world +x
  ASSERT_NE(Build()->navMeshData(), nullptr);
  EXPECT_TRUE(log->Contains("NavMesh built: 1 tiles, 3 polygons"));
  // The local centre (10, 0, 10) turns into (10, 0, -10) and moves to (110, 2, -10). The two
  // misses below are where it would be with the transform ignored and with the turn going the
  // other way.
  EXPECT_TRUE(MeshAt({110, 2, -10}, 1 << NavMesh::RoadArea));
  EXPECT_FALSE(MeshAt({10, 0, 10}));
  EXPECT_FALSE(MeshAt({110, 2, 10}));
}

TEST_F(NavMeshSurfaceTest, InactiveObjectsAndUnknownAreas) {
  Floor("Hidden", 20)->gameObject()->SetActive(false);
  NavMeshSource* typo = Floor("Typo", 20, "road");
  // Keeps the floor clear of the hidden one, so that a hit at (10, 0, 10) could only come from the
  // inactive object.
  typo->transform()->set_position({50, 0, 0});
  ASSERT_NE(Build()->navMeshData(), nullptr);
  EXPECT_TRUE(log->Contains("NavMesh build: 'Typo' has the unknown area \"road\"; it is built as \"Walkable\""));
  EXPECT_TRUE(MeshAt({60, 0, 10}, 1 << NavMesh::WalkableArea));
  EXPECT_FALSE(MeshAt({10, 0, 10}));
}

TEST_F(NavMeshSurfaceTest, TheMeshServesWhileItsSurfaceIsEnabled) {
  Floor("Ground", 20);
  NavMeshSurface* surface = Build();
  EXPECT_TRUE(MeshAt({10, 0, 10}));
  surface->set_enabled(false);
  EXPECT_FALSE(MeshAt({10, 0, 10}));
  surface->set_enabled(true);
  EXPECT_TRUE(MeshAt({10, 0, 10}));
  engine::Destroy(surface->gameObject());
  // Destroy needs a step to be carried out, unlike DestroyImmediate in the tests below.
  Step();
  EXPECT_FALSE(MeshAt({10, 0, 10}));
}

TEST_F(NavMeshSurfaceTest, ALaterSurfaceTakesOverAndHandsBack) {
  Floor("First", 20);
  NavMeshSurface* first = Build();
  NavMeshSource* second = Floor("Second", 20);
  second->transform()->set_position({100, 0, 0});
  NavMeshSurface* later = Build();
  EXPECT_EQ(engine::NavMeshWorld::Current()->activeSurface(), later);
  EXPECT_TRUE(MeshAt({110, 0, 10}));
  engine::DestroyImmediate(later->gameObject());
  EXPECT_EQ(engine::NavMeshWorld::Current()->activeSurface(), first);
  // The second floor still exists, but the first surface's mesh was built before it was added and
  // is not rebuilt on taking over again.
  EXPECT_FALSE(MeshAt({110, 0, 10}));
}

TEST_F(NavMeshSurfaceTest, AFailedBuildKeepsTheMeshItHad) {
  NavMeshSource* ground = Floor("Ground", 20);
  NavMeshSurface* surface = Build();
  // Removes the only source, so the next build has nothing to work with.
  engine::DestroyImmediate(ground->gameObject());
  log->Clear();
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_TRUE(log->Contains("NavMesh build: no walkable geometry"));
  EXPECT_TRUE(MeshAt({10, 0, 10}));
  // Dropping the old mesh takes this explicit call; the failed build did not do it.
  surface->RemoveData();
  EXPECT_FALSE(MeshAt({10, 0, 10}));
}

}  // namespace
