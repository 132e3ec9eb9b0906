/*
 * Runs the route guide on a looped road map and reads its results from the line renderer, the line
 * material and the arrow. The tests steer it through static calls, which act on the one guide in
 * the scene, and then step frames so that it can recompute. Switching a part on or off shows at
 * once, while new points need a frame. The last suite leaves the map out to check the same static
 * calls with no guide.
 */
#include "cars/RealtimePathFinding.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "tests/engine/nav/RoadLoopMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using Type = RealtimePathFinding::UpdateType;

// The vector is sized first because GetPositions() fills the space it is given. A line without
// points gives an empty vector, so callers check the count before using front().
std::vector<Vector3> Points(const engine::LineRenderer& line) {
  std::vector<Vector3> points(static_cast<std::size_t>(line.positionCount()));
  line.GetPositions(points);
  return points;
}

// The road loop map with the guide on its navigation object, a line with a material, an arrow and a
// start transform on the south-west corner of the loop.
class RouteGuideTest : public EngineTest {
 protected:
  void SetUp() override {
    engine::NavMeshSurface* surface = RoadLoopMap::Create();
    line = engine::GameObject::Create("Line", surface->transform())->AddComponent<engine::LineRenderer>();
    // The fixture owns the material and the renderer gets a raw pointer, so the material has to
    // stay alive as long as the line uses it.
    material = std::make_unique<engine::Material>("RouteLine");
    line->set_sharedMaterial(material.get());
    arrow = engine::GameObject::Create("Arrow")->transform();
    guide = surface->gameObject()->AddComponent<RealtimePathFinding>();
    // The arrow is handed over before the first frame, so the guide can hide it from the start.
    guide->guideArrow = arrow;
    start = engine::GameObject::Create("Car")->transform();
    start->set_position(kSouthWest);
    Step();
  }

  // The start transform is followed as it moves, while the end is a fixed point. Both are set
  // before the path is switched on, so the first computation already has them.
  void FollowStartTo(Vector3 end) {
    RealtimePathFinding::set_useTrackPoint(true);
    RealtimePathFinding::SetTrackTranform(start, end);
    RealtimePathFinding::SetUpdate(Type::Path, true);
  }

  // The two points are opposite corners of the loop. A route between them has to turn at least
  // once on the way, hence the three or more points the first test asks for.
  static constexpr Vector3 kSouthWest{14.0f, 0.0f, 14.0f};
  static constexpr Vector3 kNorthEast{86.0f, 0.0f, 86.0f};

  std::unique_ptr<engine::Material> material;
  engine::LineRenderer* line = nullptr;
  engine::Transform* arrow = nullptr;
  engine::Transform* start = nullptr;
  RealtimePathFinding* guide = nullptr;
};

TEST_F(RouteGuideTest, TheLineFollowsTheRoadFromTheCarToTheTarget) {
  EXPECT_FALSE(line->enabled()) << "off until switched on";
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  FollowStartTo(kNorthEast);
  EXPECT_TRUE(line->enabled());
  Step();
  const std::vector<Vector3> points = Points(*line);
  ASSERT_GE(points.size(), 3u) << "round a corner of the loop";
  EXPECT_LT(RoadLoopMap::FlatDistance(points.front(), kSouthWest), 0.1f);
  EXPECT_LT(RoadLoopMap::FlatDistance(points.back(), kNorthEast), 0.1f);
  // Checking each point rules out a straight cut across the middle of the loop.
  for (const Vector3& p : points) EXPECT_TRUE(RoadLoopMap::OnRoad(p)) << p.x << "," << p.z;
}

TEST_F(RouteGuideTest, TheLineIsRecomputedAtTheNextFrameThenEveryTenthOfASecond) {
  FollowStartTo(kNorthEast);
  Step();
  ASSERT_GT(line->positionCount(), 0);
  // The car moves along the south road; the line keeps its first point until the interval is up.
  start->set_position({30.0f, 0.0f, 14.0f});
  int frames = 0;
  // Each frame lasts 0.02 s, so the 0.1 s interval takes 5 frames; one more or less is allowed for
  // where in the interval the car moved. The limit of 20 ends the loop if the line never follows.
  while (RoadLoopMap::FlatDistance(Points(*line).front(), start->position()) > 0.1f && frames < 20) {
    Step(1, 0.02f);
    ++frames;
  }
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 6);

  // Off, the line is hidden and stays as it was.
  RealtimePathFinding::SetUpdate(Type::Path, false);
  EXPECT_FALSE(line->enabled());
  const std::vector<Vector3> before = Points(*line);
  start->set_position({50.0f, 0.0f, 14.0f});
  // Twenty frames are several intervals, so a guide that still ran would have moved the first
  // point to the car.
  Step(20);
  EXPECT_EQ(Points(*line), before);
}

TEST_F(RouteGuideTest, WithoutAPathOrAStartTheLineKeepsWhatItHad) {
  FollowStartTo(kNorthEast);
  Step();
  const std::vector<Vector3> found = Points(*line);
  // No path leads to this end, so the recomputations in the next frames find nothing and the
  // earlier points must stay.
  RealtimePathFinding::SetTrackTranform(start, {500.0f, 0.0f, 500.0f});  // far off the mesh
  Step(10);
  EXPECT_EQ(Points(*line), found);

  // The car goes (a swap): the route starts where it was last seen.
  RealtimePathFinding::SetTrackTranform(start, {86.0f, 0.0f, 50.0f});
  start->set_position({50.0f, 0.0f, 14.0f});
  // The guide needs these frames to see the car at its new place. That is the position it falls
  // back on once the transform is destroyed.
  Step(10);
  engine::Destroy(start->gameObject());
  Step(10);
  ASSERT_GT(line->positionCount(), 0);
  EXPECT_LT(RoadLoopMap::FlatDistance(Points(*line).front(), {50.0f, 0.0f, 14.0f}), 0.1f);
}

TEST_F(RouteGuideTest, TheTextureScrollsOneUnitASecondAndWraps) {
  FollowStartTo(kNorthEast);
  // 30 frames of 0.05 s at one unit a second scroll to -1.5, which wraps to -0.5. The tolerance of
  // 0.06 allows for one frame more or less.
  Step(30, 0.05f);  // 1.5 s
  ASSERT_NE(guide->lineMaterial(), nullptr);
  EXPECT_NEAR(guide->lineMaterial()->mainTextureOffset().x, -0.5f, 0.06f);
  EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 0.0f) << "the shared material is left alone";
}

TEST_F(RouteGuideTest, TheArrowRunsBesideTheLineAndPointsToItsTarget) {
  engine::Transform* follow = engine::GameObject::Create("Follow")->transform();
  engine::Transform* target = engine::GameObject::Create("Target")->transform();
  target->set_position({0.0f, 0.0f, 100.0f});
  FollowStartTo(kNorthEast);
  // With the follow transform missing, the call must leave the arrow off even though it asks for
  // it to be on.
  RealtimePathFinding::SetArrowTarget(nullptr, target, true);
  EXPECT_FALSE(guide->isUpdating(Type::Arrow)) << "the second form needs both transforms";
  RealtimePathFinding::SetArrowTarget(follow, target, true);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  Step(60);
  EXPECT_TRUE(guide->isUpdating(Type::Path));
  // The tracking point has 100 m to go from the follow transform at the origin; after 60 frames it
  // must be past the middle.
  EXPECT_GT(guide->arrowTrackObject()->position().z, 50.0f) << "the tracking point closes on the target";
  // Above 0.99 means the arrow points within about 8 degrees of +z, the direction of the target.
  EXPECT_GT(arrow->forward().z, 0.99f);

  RealtimePathFinding::SetUpdate(Type::Path, false);
  EXPECT_TRUE(guide->isUpdating(Type::Arrow)) << "the line alone goes off";
  RealtimePathFinding::SetUpdate(Type::Arrow, false);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(RouteGuideTest, TheRoadPointNearAPositionIsOnTheRoadOrNone) {
  for (const Vector3& center : {Vector3{14.0f, 0.0f, 50.0f}, Vector3{30.0f, 0.0f, 30.0f}}) {
    const std::optional<Vector3> road = RealtimePathFinding::GetClosestPoint(center, 1.0f);
    ASSERT_TRUE(road) << center.x << "," << center.z;
    EXPECT_TRUE(RoadLoopMap::OnRoad(*road, 0.1f));
    // A sample can lie up to the radius of 1 from the centre, and the road point up to the reach
    // from that sample, so the two add up.
    EXPECT_LE(Vector3::Distance(*road, center), 1.0f + RealtimePathFinding::kClosestPointReach);
  }
  // Beyond the reach of every sample there is no road point (not the world origin).
  EXPECT_FALSE(RealtimePathFinding::GetClosestPoint({400.0f, 0.0f, 400.0f}, 1.0f));
}

using RouteGuideStatics = EngineTest;

// Uses the bare engine fixture, so no guide exists. The calls must return quietly, and the query
// gives no point instead of a default one.
TEST_F(RouteGuideStatics, DoNothingWithoutAGuide) {
  RealtimePathFinding::SetUpdate(Type::Path, true);
  RealtimePathFinding::SetTrackTranform(nullptr, {});
  RealtimePathFinding::SetArrowTarget(nullptr, true);
  EXPECT_EQ(RealtimePathFinding::instance(), nullptr);
  EXPECT_FALSE(RealtimePathFinding::GetClosestPoint({}, 1.0f));
}

}  // namespace
}  // namespace tarmac::test
