/*
 * Queries the static NavMesh interface for paths, nearest points and area names. The fixture
 * builds a new RoadLoopMap before each of its tests, and results are checked against that map's
 * known coordinates, with tolerances for the mesh being made of cells. Paths are checked along
 * their segments as well as at their corners, because two valid corners can still be joined by a
 * line through the obstacle. The last tests run with no mesh and with no engine fixture, where
 * queries must report failure.
 */
#include "engine/nav/NavMesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "tests/engine/nav/RoadLoopMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using tarmac::test::RoadLoopMap;

// Masks hold one bit per area index; Road is 2, so this is 4.
constexpr int kRoadMask = 1 << NavMesh::RoadArea;

// Walks every segment of the path in 0.25 m steps.
template <class Check>
void ForEachPointAlong(const NavMeshPath& path, Check check) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const Vector3 a = path.corners[i - 1], b = path.corners[i];
    // Rounds down, so the spacing can slightly exceed 0.25 m: 0.6 m is cut into two steps of 0.3
    // m. The minimum of one step keeps a very short or zero-length segment from dividing by zero
    // below.
    const int steps = std::max(1, static_cast<int>(Vector3::Distance(a, b) / 0.25f));
    // Both ends are included, so inner corners are checked twice. A path with fewer than two
    // corners checks nothing, which is why callers test the status first.
    for (int s = 0; s <= steps; ++s) check(Vector3::Lerp(a, b, static_cast<float>(s) / static_cast<float>(steps)));
  }
}

float Length(const NavMeshPath& path) {
  float total = 0.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return total;
}

class NavMeshTest : public tarmac::test::EngineTest {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on the
  // mesh being there.
  void SetUp() override { ASSERT_NE(RoadLoopMap::Create()->navMeshData(), nullptr); }
};

TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
  NavMeshPath path;
  // Both points are at z = 50, on either side of the block, so the straight line between them runs
  // through its centre.
  ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 50}, {70, 0, 50}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(RoadLoopMap::FlatDistance(path.corners.front(), {30, 0, 50}), 0.01f);
  EXPECT_LT(RoadLoopMap::FlatDistance(path.corners.back(), {70, 0, 50}), 0.01f);
  EXPECT_NEAR(path.corners.front().y, 0.0f, 0.15f);
  ForEachPointAlong(path, [](Vector3 p) { EXPECT_FALSE(RoadLoopMap::InObstacle(p)) << p.x << "," << p.z; });
  // Around a 20 m block from 10 m in front of it to 10 m behind it: at least 2 x sqrt(20^2 + 10^2).
  EXPECT_GT(Length(path), 44.0f);
}

TEST_F(NavMeshTest, RoadMaskKeepsThePathOnTheRoad) {
  NavMeshPath path;
  // From the middle of the west road to the middle of the east road, which lets the path follow
  // either half of the loop.
  ASSERT_TRUE(NavMesh::CalculatePath({14, 0, 30}, {86, 0, 70}, kRoadMask, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ForEachPointAlong(path, [](Vector3 p) { EXPECT_TRUE(RoadLoopMap::OnRoad(p)) << p.x << "," << p.z; });
}

TEST_F(NavMeshTest, AnAllAreasPathKeepsToTheStreetsWhereTheyAreCheaper) {
  // Across the ground is about 60 m shorter than round the loop, but the ground costs twice the road.
  NavMeshPath path;
  // The same endpoints as in the road mask test, but with the ground allowed: here the area costs
  // alone keep the path on the road.
  ASSERT_TRUE(NavMesh::CalculatePath({14, 0, 30}, {86, 0, 70}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ForEachPointAlong(path, [](Vector3 p) { EXPECT_TRUE(RoadLoopMap::OnRoad(p)) << p.x << "," << p.z; });
  // The ground stays open: a target off the road is reached.
  NavMeshPath offRoad;
  ASSERT_TRUE(NavMesh::CalculatePath({14, 0, 30}, {30, 0, 30}, NavMesh::AllAreas, offRoad));
  EXPECT_EQ(offRoad.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(RoadLoopMap::FlatDistance(offRoad.corners.back(), {30, 0, 30}), 0.01f);
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshPath path;
  // Returns true although the target is not reached; callers have to read the status to notice.
  ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 30}, RoadLoopMap::kIsland, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_GE(path.corners.size(), 2u);
  // The ground's corner nearest the island is (100, 100). Less the 1 m clearance the path should
  // end near (99, 99), inside the 95 to 100 window checked below.
  const Vector3 end = path.corners.back();
  EXPECT_GT(end.x, 95.0f);
  EXPECT_GT(end.z, 95.0f);
  EXPECT_LE(end.x, 100.0f);
  EXPECT_LE(end.z, 100.0f);
}

TEST_F(NavMeshTest, EndpointsAwayFromTheMeshGiveNoPath) {
  struct Case {
    const char* name;
    Vector3 source, target;
    int mask;
  };
  // Each row breaks one condition: an endpoint must lie close to the mesh, in height as well as
  // sideways, and on an area the mask allows. The source at (50, 0, 30) stands on good ground, but
  // the nearest road is 12 m away.
  const Case cases[] = {
      {"target far off", {30, 0, 30}, {500, 0, 500}, NavMesh::AllAreas},
      {"source far off", {-50, 0, 30}, {30, 0, 30}, NavMesh::AllAreas},
      {"target high above", {30, 0, 30}, {30, 40, 30}, NavMesh::AllAreas},
      {"source off the road for a road path", {50, 0, 30}, {14, 0, 50}, kRoadMask},
      {"mask without areas", {30, 0, 30}, {70, 0, 30}, 0},
      {"not a number", {30, 0, 30}, {std::nanf(""), 0, 30}, NavMesh::AllAreas},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    // A leftover corner, to prove that a failed query empties the path instead of leaving the old
    // result in it.
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(NavMesh::CalculatePath(c.source, c.target, c.mask, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
  }
}

TEST_F(NavMeshTest, FilterOfAnotherAgentTypeFindsNoPath) {
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({30, 0, 30}, {30, 0, 70}, engine::NavMeshQueryFilter{0, NavMesh::AllAreas}, path));
  // The same path object still holds the complete result of the call above, so the failure has to
  // overwrite its status too.
  EXPECT_FALSE(NavMesh::CalculatePath({30, 0, 30}, {30, 0, 70}, engine::NavMeshQueryFilter{7, NavMesh::AllAreas}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestRoadPoint) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({30, 0, 40}, hit, 100.0f, kRoadMask));
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.mask, kRoadMask);
  // A margin of zero: the hit has to lie within the road band itself, without the usual allowance.
  EXPECT_TRUE(RoadLoopMap::OnRoad(hit.position, 0.0f)) << hit.position.x << "," << hit.position.z;
  // The inner edge of the west road, 12 m away.
  EXPECT_NEAR(hit.position.x, 18.0f, 0.6f);
  EXPECT_NEAR(hit.position.z, 40.0f, 0.6f);
  // The road lies at 0.05, and mesh points can sit up to one cell height above the geometry.
  EXPECT_NEAR(hit.position.y, 0.05f, 0.15f);
  EXPECT_NEAR(hit.distance, 12.0f, 0.6f);

  // From above the road, straight down onto it.
  ASSERT_TRUE(NavMesh::SamplePosition({14, 3, 50}, hit, 5.0f, kRoadMask));
  EXPECT_NEAR(hit.position.x, 14.0f, 0.01f);
  EXPECT_NEAR(hit.position.z, 50.0f, 0.01f);
  // From a height of 3 down to the road at 0.05.
  EXPECT_NEAR(hit.distance, 2.95f, 0.15f);

  // Any area: the ground under the point.
  ASSERT_TRUE(NavMesh::SamplePosition({30, 0.5f, 40}, hit, 1.0f, NavMesh::AllAreas));
  // The mask in the hit names the area that was found, not the areas that were asked for.
  EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
  EXPECT_NEAR(hit.distance, 0.5f, 0.15f);
}

TEST_F(NavMeshTest, SamplePositionMissesBeyondTheDistance) {
  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    int mask;
  };
  // In the diagonal row the road edge is 8 m across and almost 8 m down. Both are within 9, but
  // the real distance is about 11.3. In the obstacle row the block's sides are 10 m from its
  // centre, so a 5 m search finds nothing.
  const Case cases[] = {
      // The road is 12 m away; the search is a sphere, so the corner of a 12 m box does not count.
      {"road farther than the distance", {30, 0, 40}, 11.5f, kRoadMask},
      {"diagonal beyond the sphere", {26, 8, 40}, 9.0f, kRoadMask},
      {"nothing near", {500, 0, 500}, 50.0f, NavMesh::AllAreas},
      {"inside the obstacle's clearance", {50, 0, 50}, 5.0f, NavMesh::AllAreas},
      {"negative distance", {30, 0, 40}, -1.0f, NavMesh::AllAreas},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    // Set beforehand so that a miss has to clear it.
    hit.hit = true;
    EXPECT_FALSE(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask));
    EXPECT_FALSE(hit.hit);
    // A miss fills in infinity, so a caller that ignores the result does not mistake an old
    // position for a hit.
    EXPECT_EQ(hit.position.x, engine::Mathf::Infinity);
    EXPECT_EQ(hit.distance, engine::Mathf::Infinity);
  }
}

TEST_F(NavMeshTest, SamplePositionWithAnUnboundedDistanceFindsTheMesh) {
  NavMeshHit hit;
  // At 1e7 neighbouring floats are a whole metre apart, yet the point found must still be accurate
  // to within a cell.
  ASSERT_TRUE(NavMesh::SamplePosition({1e7f, 0, 1e7f}, hit, engine::Mathf::Infinity, NavMesh::AllAreas));
  // The island's corner less the 1 m clearance, within a cell.
  EXPECT_NEAR(hit.position.x, 209.0f, 0.6f);
  EXPECT_NEAR(hit.position.z, 209.0f, 0.6f);
}

// Needs no engine. The numbers are the bit positions used in area masks, names are case-sensitive,
// and an unknown name gives -1, which must not be used as a shift.
TEST(NavMeshAreas, NamesAndMasks) {
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Road"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("road"), -1);
  EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
}

using NavMeshWithoutMeshTest = tarmac::test::EngineTest;

// The engine is running here, but no surface has been built.
TEST_F(NavMeshWithoutMeshTest, QueriesFailSoftly) {
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
}

// A plain TEST without the engine fixture, so the queries have to cope with there being no runtime
// at all.
TEST(NavMeshWithoutRuntime, QueriesFailSoftly) {
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f, NavMesh::AllAreas));
}

}  // namespace
