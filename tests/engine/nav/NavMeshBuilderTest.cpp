/*
 * Feeds hand-written vertex and index lists straight to NavMeshBuilder::Build and questions the
 * mesh data it returns, by sampling points, asking for paths or comparing counts. No scene objects
 * take part, so a failure here points at the builder and not at how sources are gathered. Build
 * reports a total failure by returning null, and the tests check for that before they query the
 * data. Several tests also count error messages in the fixture's log, so a loop over such cases
 * has to clear the log before each build.
 */
#include "engine/nav/NavMeshBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshBuilder;
using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// The two triangles share the a-c diagonal, so the corners must follow the outline in order.
// Listed crosswise they would fold into a bow tie instead of covering the quad.
NavMeshBuildSource Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area = NavMesh::WalkableArea) {
  return {{a, b, c, d}, {0, 1, 2, 0, 2, 3}, area};
}

// The first edge runs along +z and the second along +x, so their cross product points up (+y), the
// same order as the upward quad in EitherWindingIsWalkable.
NavMeshBuildSource Floor(float x0, float z0, float x1, float z1, float y = 0.0f) {
  return Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

using NavMeshBuilderTest = tarmac::test::EngineTest;

TEST_F(NavMeshBuilderTest, ClearanceFollowsTheAgentRadius) {
  for (float radius : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(radius);
    NavMeshBuildSettings settings;
    settings.agentRadius = radius;
    const auto data = NavMeshBuilder::Build(settings, {Floor(0, 0, 40, 40)});
    ASSERT_NE(data, nullptr);
    NavMeshHit hit;
    // The sample point is the middle of the x = 0 edge, where the agent's clearance has trimmed
    // the mesh. The nearest mesh point therefore lies one radius inward, which makes
    // hit.position.x the clearance itself: about 2 for a radius of 2. The 5 m search reaches past
    // the widest trim.
    ASSERT_TRUE(data->SamplePosition({0, 0, 20}, hit, 5.0f, NavMesh::AllAreas));
    // Edges fall on voxel borders, so the clearance can be off by up to one voxel.
    EXPECT_NEAR(hit.position.x, radius, settings.voxelSize);
  }
}

TEST_F(NavMeshBuilderTest, SteepRampsAreNotWalkable) {
  struct Case {
    float slopeDegrees;
    float climb;
    bool walkable;
  };
  const Case cases[] = {
      {20.0f, 0.5f, true},
      {40.0f, 0.5f, false},  // neighbouring cells differ by more than the climb
      {40.0f, 2.0f, true},
      {50.0f, 2.0f, false},  // steeper than agentSlope
      {70.0f, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slopeDegrees << " deg, climb " << c.climb);
    NavMeshBuildSettings settings;
    settings.agentClimb = c.climb;
    // A 20 m ramp rising along x.
    const float rise = 20.0f * std::tan(c.slopeDegrees * engine::Mathf::Deg2Rad);
    // The far edge is lifted by 20 x tan(slope), for example 16.8 m at 40 degrees. The sample
    // point at half that height lies on the ramp plane itself, so a 1 m search is enough.
    const auto data = NavMeshBuilder::Build(settings, {Quad({0, 0, 0}, {0, 0, 20}, {20, rise, 20}, {20, rise, 0})});
    NavMeshHit hit;
    const Vector3 middle{10, rise / 2, 10};
    // With the ramp refused there is nothing left to build and data may be null, which counts as
    // not walkable here.
    EXPECT_EQ(data && data->SamplePosition(middle, hit, 1.0f, NavMesh::AllAreas), c.walkable);
  }
}

TEST_F(NavMeshBuilderTest, EitherWindingIsWalkable) {
  const auto up = NavMeshBuilder::Build({}, {Quad({0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0})});
  // The same corners the other way round, so these triangles face down.
  const auto down = NavMeshBuilder::Build({}, {Quad({0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20})});
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->polygonCount(), down->polygonCount());
}

TEST_F(NavMeshBuilderTest, StepsConnectUpToTheClimbHeight) {
  struct Case {
    float step;
    NavMeshPathStatus status;
  };
  for (const Case c : {Case{0.3f, NavMeshPathStatus::PathComplete}, Case{1.0f, NavMeshPathStatus::PathPartial}}) {
    SCOPED_TRACE(c.step);
    // The floors share the edge at x = 20 and differ only in height, so the step between them
    // decides whether they connect.
    const auto data = NavMeshBuilder::Build({}, {Floor(0, 0, 20, 20), Floor(20, 0, 40, 20, c.step)});
    ASSERT_NE(data, nullptr);
    NavMeshPath path;
    // A path that stops at the step still counts as found. The return value is true in both cases
    // and only the status tells them apart.
    ASSERT_TRUE(data->CalculatePath({5, 0, 10}, {35, c.step, 10}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, c.status);
  }
}

TEST_F(NavMeshBuilderTest, TilesJoinAcrossTheirEdges) {
  // 300 m of street in 64 m tiles.
  const auto data = NavMeshBuilder::Build({}, {Floor(0, 0, 300, 10)});
  ASSERT_NE(data, nullptr);
  // 300 / 64 is 4.7, rounded up to 5 tiles along x; 10 m fits in one tile along z.
  EXPECT_EQ(data->tileCount(), 5);
  NavMeshPath path;
  ASSERT_TRUE(data->CalculatePath({2, 0, 5}, {298, 0, 5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Just the start and the end: crossing four tile borders in a straight line must not leave extra
  // corners.
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshBuilderTest, BadSourcesAreSkippedWithAnError) {
  struct Case {
    const char* name;
    NavMeshBuildSource source;
  };
  NavMeshBuildSource outOfRange = Floor(0, 0, 20, 20);
  // Four vertices allow the indices 0 to 3.
  outOfRange.triangles[4] = 9;
  NavMeshBuildSource ragged = Floor(0, 0, 20, 20);
  // Five indices remain, one short of a second triangle.
  ragged.triangles.pop_back();
  NavMeshBuildSource notANumber = Floor(0, 0, 20, 20);
  notANumber.vertices[1].y = std::nanf("");
  NavMeshBuildSource unknownArea = Floor(0, 0, 20, 20);
  unknownArea.area = 17;
  NavMeshBuildSource negativeIndex = Floor(0, 0, 20, 20);
  negativeIndex.triangles[0] = -1;
  const Case cases[] = {{"index out of range", outOfRange},
                        {"not whole triangles", ragged},
                        {"vertex not a number", notANumber},
                        {"unknown area", unknownArea},
                        {"negative index", negativeIndex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error count below must cover this case alone.
    log->Clear();
    // The bad source lies on the far side; the good one still builds.
    NavMeshBuildSource bad = c.source;
    // Moves the bad floor to x 100..120, so that (110, 0, 10) is its centre. A hit there would
    // mean that part of it was built after all.
    for (Vector3& v : bad.vertices) v.x += 100.0f;
    const auto data = NavMeshBuilder::Build({}, {Floor(0, 0, 20, 20), bad});
    ASSERT_NE(data, nullptr);
    // One error for the whole source, however many of its triangles are affected.
    EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
    NavMeshHit hit;
    EXPECT_FALSE(data->SamplePosition({110, 0, 10}, hit, 3.0f, NavMesh::AllAreas));
  }
}

TEST_F(NavMeshBuilderTest, NothingWalkableBuildsNoMesh) {
  const NavMeshBuildSource wall = Quad({0, 0, 0}, {0, 5, 0}, {20, 5, 0}, {20, 0, 0});
  const NavMeshBuildSource blocked = Quad({0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}, NavMesh::NotWalkableArea);
  // Four ways to end up empty: no sources, a vertical wall, a flat quad marked not walkable, and a
  // floor too small to leave anything after the edge clearance.
  const std::vector<NavMeshBuildSource> cases[] = {{}, {wall}, {blocked}, {Floor(0, 0, 1, 1)}};
  for (const auto& sources : cases) {
    log->Clear();
    EXPECT_EQ(NavMeshBuilder::Build({}, sources), nullptr);
    EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  }
}

TEST_F(NavMeshBuilderTest, InvalidSettingsFallBackToTheDefaults) {
  NavMeshBuildSettings settings;
  settings.voxelSize = 0.0f;
  settings.agentSlope = std::nanf("");
  settings.tileSize = 3;
  // The build goes on with the replaced values. The data carries the settings really used, which
  // is what the checks below compare.
  const auto data = NavMeshBuilder::Build(settings, {Floor(0, 0, 20, 20)});
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(log->Contains("NavMesh build: invalid settings replaced by their defaults"));
  EXPECT_EQ(data->settings().voxelSize, NavMeshBuildSettings{}.voxelSize);
  EXPECT_EQ(data->settings().tileSize, NavMeshBuildSettings{}.tileSize);
}

TEST_F(NavMeshBuilderTest, SceneBeyondTheTileGridIsRefused) {
  // 100 km across in 64 m tiles: far more tiles than polygon references can address.
  const auto data = NavMeshBuilder::Build({}, {Floor(0, 0, 10, 10), Floor(100000, 100000, 100010, 100010)});
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

}  // namespace
