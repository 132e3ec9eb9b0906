/*
 * Checks how a route turns a distance along it into a position, direction, lane sizes and speed
 * limit, and how it finds the distance for a position. Most tests use a straight 150 m route or a
 * 400 m square loop, so the expected values can be worked out by hand. Lookups work on the data
 * cached in wPoints, while editing and respacing work on the point transforms. That is why some
 * tests change the one and some the other.
 */
#include "cars/WayPointContainer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using RoutePoint = WayPointContainer::RoutePoint;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_LT(Vector3::Distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                << ", " << b.y << ", " << b.z << ")";
}

class WayPointContainerTest : public EngineTest {};

TEST_F(WayPointContainerTest, BuildsDistancesLanesAndNamesFromThePoints) {
  WayPointContainer* loop = SquareLoop();
  ASSERT_EQ(loop->wPoints.size(), 4u);
  EXPECT_FLOAT_EQ(loop->length, 400.0f);
  EXPECT_EQ(loop->pointCount, 4);
  // On the loop the points lie at 0, 100, 200 and 300 m, and the last one still has a 100 m
  // segment back to the first, which makes 400.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(loop->wPoints[i].distance, 100.0f * i);
    EXPECT_FLOAT_EQ(loop->wPoints[i].length, 100.0f);  // the last segment closes the loop
    EXPECT_FLOAT_EQ(loop->wPoints[i].sizeLeft, 5.0f);
    EXPECT_FLOAT_EQ(loop->wPoints[i].speedLimit, -1.0f);
    EXPECT_EQ(loop->wPoints[i].point->gameObject()->name(), "p" + std::to_string(i));
  }
  WayPointContainer* open = StraightRoute();
  // Nothing follows the last point of an open route, so its segment is 0 long and the route ends
  // at that point's distance, 150 m.
  EXPECT_FLOAT_EQ(open->wPoints.back().length, 0.0f);
  EXPECT_FLOAT_EQ(open->length, open->wPoints.back().distance);
  EXPECT_TRUE(open->IsEndPoint(open->points.back().get()));
  EXPECT_FALSE(open->IsEndPoint(open->points.front().get()));
}

TEST_F(WayPointContainerTest, CachedPositionsStayWhenPointsMoveLater) {
  WayPointContainer* route = StraightRoute();
  // The point moves 30 m sideways after the route was set up, yet the lookup at 50 m still gives
  // the old place. Moving a point takes effect only when the cache is built again.
  route->points[1]->set_position({30, 0, 50});
  ExpectNear(route->GetRoutePoint(50.0f, 0).position, {0, 0, 50});
}

TEST_F(WayPointContainerTest, CatmullRomPassesThroughItsInnerPoints) {
  // Worked through for t = 0.5: in x, 0.5 × (20 + 5 - 2.5 + 0) = 11.25, and in z, 0.5 × (0 + 5 +
  // 7.5 - 2.5) = 5. The curve leaves the straight line x = 10 by 1.25 m.
  const Vector3 a{0, 0, 0}, b{10, 0, 0}, c{10, 0, 10}, d{0, 0, 10};
  ExpectNear(WayPointContainer::CatmullRom(a, b, c, d, 0.0f), b);
  ExpectNear(WayPointContainer::CatmullRom(a, b, c, d, 1.0f), c);
  // Midway it bulges outwards: 0.5 × (2b + 0.5(c - a) + 0.25(2a - 5b + 4c - d) + 0.125(3b - a - 3c + d)).
  ExpectNear(WayPointContainer::CatmullRom(a, b, c, d, 0.5f), {11.25f, 0, 5});
}

struct SplineCase {
  const char* name;
  bool loop;
  float dist;
  float same;  // the distance that must give the same point
};

class SplineTable : public WayPointContainerTest, public ::testing::WithParamInterface<SplineCase> {};

// On the 400 m loop whole laps are taken off or added: 405 gives 5, -5 gives 395, and 930 less two
// laps gives 130. The open route is held between 0 and 150, so 180 reads its end.
TEST_P(SplineTable, DistancesBeyondTheRouteWrapOrClamp) {
  WayPointContainer* route = GetParam().loop ? SquareLoop() : StraightRoute();
  const RoutePoint a = route->GetRoutePoint(GetParam().dist, 0);
  const RoutePoint b = route->GetRoutePoint(GetParam().same, 0);
  ExpectNear(a.position, b.position);
  // Past a loop's end the direction is taken backwards over the last 0.1 m.
  ExpectNear(a.direction, b.direction, 0.01f);
  EXPECT_TRUE(std::isfinite(a.position.x) && std::isfinite(a.direction.z));
}

INSTANTIATE_TEST_SUITE_P(
    Route, SplineTable,
    ::testing::Values(SplineCase{"LoopPastTheEnd", true, 405.0f, 5.0f},
                      SplineCase{"LoopNegative", true, -5.0f, 395.0f},
                      SplineCase{"LoopTwoLaps", true, 930.0f, 130.0f},
                      SplineCase{"OpenPastTheEnd", false, 180.0f, 150.0f},
                      // An open track below its start reads its first point, not its last.
                      SplineCase{"OpenNegative", false, -20.0f, 0.0f}),
    [](const ::testing::TestParamInfo<SplineCase>& row) { return std::string(row.param.name); });

TEST_F(WayPointContainerTest, TheEndOfAnOpenRouteIsItsLastPointFacingOnwards) {
  WayPointContainer* route = StraightRoute();
  // A point further on would be held at the same 150 m and give no direction, so the direction has
  // to come from a point before the end.
  const RoutePoint end = route->GetRoutePoint(150.0f, 0);
  ExpectNear(end.position, {0, 0, 150});
  // Taken backwards from 0.1 m before the end.
  ExpectNear(end.direction, {0, 0, 1});
  ExpectNear(route->GetRoutePoint(-3.0f, 0).position, {0, 0, 0});
}

TEST_F(WayPointContainerTest, OffsetMovesToTheRightOfTheDirection) {
  WayPointContainer* route = StraightRoute();
  // At 60 m the lookup is inside the evenly paced middle segment, so the distance equals z
  // exactly. Facing +z, an offset of 2 moves the point to x = 2.
  const RoutePoint p = route->GetRoutePoint(60.0f, 2.0f);
  ExpectNear(p.position, {2, 0, 60});
  ExpectNear(p.direction, {0, 0, 1});
  ExpectNear(p.up, {0, 1, 0});
  // The record's own right axis is cross(direction, up): the left side here.
  ExpectNear(p.right(), {-1, 0, 0});
}

TEST_F(WayPointContainerTest, LaneSizesAndSpeedLimitsInterpolateAlongTheSegment) {
  WayPointContainer* route = StraightRoute();
  // Values are changed on the cached points after setup, and the next lookup uses them without a
  // rebuild.
  route->wPoints[1].sizeLeft = 2.0f;
  route->wPoints[2].sizeLeft = 6.0f;
  route->wPoints[1].speedLimit = 40.0f;
  route->wPoints[2].speedLimit = 80.0f;
  // 75 m is halfway between the points at 50 and 100, so the left lane is (2 + 6) / 2 = 4 and the
  // limit (40 + 80) / 2 = 60. The right lane keeps its 5, which makes a size of 9.
  const RoutePoint mid = route->GetRoutePoint(75.0f, 0);
  EXPECT_NEAR(mid.overtakeZoneLeft, 4.0f, 1e-4f);
  EXPECT_NEAR(mid.speedLimit, 60.0f, 1e-3f);
  EXPECT_NEAR(mid.overtakeZoneRight, 5.0f, 1e-4f);
  EXPECT_NEAR(mid.size(), 9.0f, 1e-4f);
  // On a control point the segment starts there.
  EXPECT_NEAR(route->GetRoutePoint(50.0f, 0).speedLimit, 40.0f, 1e-4f);
}

struct ClosestCase {
  const char* name;
  Vector3 position;
  float distance;
};

class ClosestTable : public WayPointContainerTest, public ::testing::WithParamInterface<ClosestCase> {};

// The distance starts at -1, which no case expects, so a result of 0 shows that it was really
// written. The returned point must also match a lookup at the returned distance.
TEST_P(ClosestTable, FindsTheRouteDistance) {
  WayPointContainer* route = StraightRoute();
  float distance = -1.0f;
  const RoutePoint p = route->GetClosestPoint(GetParam().position, distance);
  EXPECT_NEAR(distance, GetParam().distance, 1e-3f);
  ExpectNear(p.position, route->GetRoutePoint(distance, 0).position);
}

// Results fall on the search steps, not on the exact projection. A z of 72 lies between 70 and
// 72.5 and takes 72.5; a z of 46 has its nearest control point at 50, is searched on the segment 0
// to 50, and takes 45 rather than 47.5. Positions before or beyond the route give its ends.
INSTANTIATE_TEST_SUITE_P(Route, ClosestTable,
                         ::testing::Values(ClosestCase{"OnAMiddlePoint", {0, 0, 100}, 100.0f},
                                           // 20 steps of 2.5 m over the segment 50..100.
                                           ClosestCase{"BesideTheRoute", {3, 0, 72}, 72.5f},
                                           // Behind its nearest point: the segment before it.
                                           ClosestCase{"BehindTheNearestPoint", {0, 0, 46}, 45.0f},
                                           ClosestCase{"BeforeTheStart", {0, 0, -10}, 0.0f},
                                           ClosestCase{"PastTheEnd", {0, 0, 170}, 150.0f}),
                         [](const ::testing::TestParamInfo<ClosestCase>& row) { return std::string(row.param.name); });

TEST_F(WayPointContainerTest, ARouteWithoutLengthIsNoRoute) {
  // Two points in one place make a route of length 0, even as a loop. Lookups on it must still
  // give a finite position and distance 0 instead of dividing by the length.
  WayPointContainer* flat = MakeRoute({{5, 0, 5}, {5, 0, 5}}, true);
  EXPECT_FALSE(flat->hasRoute());
  EXPECT_FALSE(MakeRoute({{5, 0, 5}}, false)->hasRoute());
  EXPECT_TRUE(SquareLoop()->hasRoute());
  float distance = -1.0f;
  const RoutePoint p = flat->GetClosestPoint({0, 0, 0}, distance);
  EXPECT_EQ(distance, 0.0f);
  EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(flat->GetRoutePoint(12.0f, 1.0f).position.z));
}

TEST_F(WayPointContainerTest, RespacingMovesPointsToEqualDistances) {
  WayPointContainer* route = MakeRoute({{0, 0, 0}, {0, 0, 10}, {0, 0, 90}, {0, 0, 100}}, false);
  route->wPoints.clear();  // respacing reads live positions
  route->ConvertToNewWaypoint();
  // The 100 m are shared out in steps of 25, one for each of the four points, so they end near 0,
  // 25, 50 and 75 and the last one moves back from 100.
  route->CalculatePointSpace();
  // Equal route distances on the old spline, which runs slower over the long middle segment.
  float previous = -1.0f;
  for (int i = 0; i < 4; ++i) {
    const float z = route->points[i]->position().z;
    EXPECT_NEAR(z, 25.0f * i, 5.0f) << i;
    EXPECT_GT(z, previous);
    previous = z;
    // The stored distances must be brought up to date with the moved points, counted from the
    // first of them.
    EXPECT_NEAR(route->wPoints[i].distance, z - route->points[0]->position().z, 1e-3f);
  }
}

// The z values run through the edits like this: 0, 50, 100, 150 and the added 200; without the 50
// nearest to 50.5; without the first; then 100, 150, 200 reversed, so 200 comes first.
TEST_F(WayPointContainerTest, EditingAddsRenamesAndRemovesPoints) {
  WayPointContainer* route = StraightRoute();
  route->AddPoint({0, 0, 200});
  ASSERT_EQ(route->points.size(), 5u);
  EXPECT_EQ(route->GetPoint(4)->gameObject()->name(), "p4");
  EXPECT_TRUE(log->Contains("Add Point: (0.00, 0.00, 200.00)"));
  route->RemoveCloestPoint({0, 0, 50.5f});
  ASSERT_EQ(route->points.size(), 4u);
  EXPECT_EQ(route->GetPoint(1)->position().z, 100.0f);
  route->RemovePoint(route->GetPoint(0));
  EXPECT_EQ(route->points.size(), 3u);
  route->ReversePoint();
  EXPECT_EQ(route->GetPoint(0)->position().z, 200.0f);
  route->ClearPoints();
  EXPECT_TRUE(route->points.empty());
  EXPECT_TRUE(route->wPoints.empty());
  // Clearing removes the child objects as well as both lists, and asking for a point that is not
  // there gives null.
  EXPECT_EQ(route->transform()->childCount(), 0);
  EXPECT_EQ(route->GetPoint(0), nullptr);
}

}  // namespace
}  // namespace tarmac::test
