// The roads' lanes, their links and the junction bookings, on hand-placed roads.
#include <gtest/gtest.h>

#include "tests/traffic/TrafficCity.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using Urbix::UrbixWaypointsContainer;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class LaneGraph : public TrafficTest {
 protected:
  // The system builds the graph with the given hand; no cars.
  void Build(int hand) {
    System(1);
    system->DeffineDirection(hand);
  }
};

// A road along +Z: its right axis is +X.
TEST_F(LaneGraph, TwoWayLanesRunRightOfTheirDirection) {
  UrbixWaypointsContainer* road = Road("Road", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  Build(0);
  ExpectNear(road->Node(1, 0), {4, 0, 0});    // lane 1 along the waypoints, 4 m to the right
  ExpectNear(road->Node(1, 2), {4, 0, 100});
  ExpectNear(road->Node(0, 0), {-4, 0, 100});  // lane 0 against them, 4 m left of the centre
  ExpectNear(road->Node(0, 2), {-4, 0, 0});
  ExpectNear(road->Node(1, 0, 3.0f), {4, 0, -3});  // a careful turn aims behind the entry
  ExpectNear(road->Node(0, 0, 3.0f), {-4, 0, 103});
  ExpectNear(road->Node(1, 7), {4, 0, 100});  // the index is clamped
  ExpectNear(road->AvanceNode(1, 0, 25), {4, 0, 25});
  ExpectNear(road->AvanceNode(0, 0, 25), {-4, 0, 75});
  ExpectNear(road->AvanceNode(0, 9, 7), {-4, 0, -7});  // 7 m past the lane's end
  ExpectNear(road->NodeRotation(0, 0) * Vector3::forward(), {0, 0, -1});

  Build(1);  // left-hand traffic mirrors both lanes
  ExpectNear(road->Node(1, 0), {-4, 0, 0});
  ExpectNear(road->Node(0, 0), {4, 0, 100});
}

TEST_F(LaneGraph, OneWayLanesFollowTheHand) {
  UrbixWaypointsContainer* single = Road("Single", {{20, 0, 0}, {20, 0, 100}}, true);
  UrbixWaypointsContainer* twin = Road("Twin", {{40, 0, 0}, {40, 0, 100}}, true, true);
  Build(0);
  ExpectNear(single->Node(1, 0), {20, 0, 0});  // on the centre line, in waypoint order
  ExpectNear(twin->Node(1, 0), {44, 0, 0});
  ExpectNear(twin->Node(0, 0), {36, 0, 0});
  Build(1);
  ExpectNear(single->Node(0, 0), {20, 0, 100});  // against the waypoint order
  EXPECT_FLOAT_EQ(single->widthToUse, 0.0f);
}

struct LinkRow {
  const char* name;
  float gap;   // m between a lane end and the next road's lane start
  bool close;  // linked by the close pass
  bool linked;
};

class LaneLinks : public LaneGraph, public ::testing::WithParamInterface<LinkRow> {};

// Road A runs along +Z to z = 100 in lane 1 (x = 4); road B continues it after the gap.
TEST_P(LaneLinks, ByTheGapBetweenLaneEndAndStart) {
  const LinkRow row = GetParam();
  UrbixWaypointsContainer* a = Road("A", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  UrbixWaypointsContainer* b = Road("B", {{0, 0, 100 + row.gap}, {0, 0, 150 + row.gap}, {0, 0, 200 + row.gap}});
  Build(0);
  ASSERT_EQ(a->nextWay1.size(), row.linked ? 1u : 0u);
  if (row.linked) {
    EXPECT_EQ(a->nextWay1[0].get(), b);
    EXPECT_EQ(a->nextWaySide1[0], 1);
  }
  EXPECT_EQ(a->directConnectSide[1].get() == b, row.close);
  EXPECT_EQ(a->bloked, true);  // lane 0 of A leads nowhere
}

INSTANTIATE_TEST_SUITE_P(Gaps, LaneLinks,
                         ::testing::Values(LinkRow{"CloseUnder3m", 2.9f, true, true},
                                           LinkRow{"GeneralFrom3m", 3.0f, false, true},
                                           LinkRow{"NoneAtTheLimit", 30.0f, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LaneGraph, DoNotConnectToHoldsEitherWay) {
  UrbixWaypointsContainer* a = Road("A", {{0, 0, 0}, {0, 0, 100}});
  UrbixWaypointsContainer* b = Road("B", {{0, 0, 110}, {0, 0, 200}});
  b->doNotConnectTo.emplace_back(a);
  Build(0);
  EXPECT_TRUE(a->nextWay1.empty());
  EXPECT_TRUE(b->nextWay0.empty());
}

TEST_F(LaneGraph, GridJunctionsLinkEveryLaneAndNoUTurn) {
  BuildGrid();
  Build(0);
  for (UrbixWaypointsContainer* road : roads) {
    EXPECT_FALSE(road->bloked) << road->name();
    for (int side : {0, 1})
      for (const auto& exit : road->Exits(side)) EXPECT_NE(exit.get(), road) << road->name();
  }
  // The middle junction: three ways out of every lane that arrives there.
  int fourWays = 0;
  for (UrbixWaypointsContainer* road : roads)
    for (int side : {0, 1})
      if (road->Node(side, road->count() - 1).magnitude() < 20.0f) {
        EXPECT_EQ(road->Exits(side).size(), 3u) << road->name();
        ++fourWays;
      }
  EXPECT_EQ(fourWays, 4);
}

TEST_F(LaneGraph, EntryBookingsHoldOneCarUnlessForced) {
  UrbixWaypointsContainer* road = Road("Road", {{0, 0, 0}, {0, 0, 100}});
  engine::Transform* first = engine::GameObject::Create("First")->transform();
  engine::Transform* second = engine::GameObject::Create("Second")->transform();
  engine::Transform* from = engine::GameObject::Create("From")->transform();
  EXPECT_TRUE(road->SetNodeZero(1, from, first, false));
  EXPECT_FALSE(road->SetNodeZero(1, from, second, false));
  EXPECT_EQ(road->GetNodeZeroCar(1), first);
  EXPECT_EQ(road->GetNodeZeroWay(1), from);
  EXPECT_FALSE(road->UnSetNodeZero(1, second, false));  // only the holder releases
  EXPECT_TRUE(road->SetNodeZero(1, nullptr, second, true));
  EXPECT_TRUE(road->UnSetNodeZero(1, second, false));
  EXPECT_EQ(road->GetNodeZeroCar(0), nullptr);  // the other lane was never touched
  EXPECT_TRUE(road->SetNodeZero(0, from, first, false));
  engine::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(road->SetNodeZero(0, from, second, false));  // a destroyed holder frees the slot
}

}  // namespace
}  // namespace tarmac::test
