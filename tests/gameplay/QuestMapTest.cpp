// A mission map's set-up: its route, and the highlight marker handed to its checkpoints.
#include <gtest/gtest.h>

#include "cars/WayPointContainer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/Checkpoint.hpp"
#include "gameplay/CheckpointList.hpp"
#include "gameplay/QuestMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// Builds a mission map by hand and checks what QuestMap::Init does with it. The map gets a route
// of two points 20 units apart and two checkpoints, while highlightPoint stays unset so that each
// test chooses its marker before calling Init. The isInit flags, the checkpoints' highLight and
// lastCheckPoint then show which parts of the set-up ran.
class QuestMapTest : public EngineTest {
 protected:
  void SetUp() override {
    map = engine::GameObject::Create("QuestMap")->AddComponent<QuestMap>();
    route = engine::GameObject::Create("Route", map->transform())->AddComponent<WayPointContainer>();
    for (int i = 0; i < 2; ++i) {
      engine::Transform* point = engine::GameObject::Create("Point", route->transform())->transform();
      point->set_position({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
      route->points.emplace_back(point);
    }
    // Has to follow the adding of the points, and RouteReady needs a filled wPoints because it
    // reads both ends.
    route->ConvertToNewWaypoint();
    map->WayPoint = route;
    gates = engine::GameObject::Create("Gates", map->transform())->AddComponent<CheckpointList>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* gate = engine::GameObject::Create("Gate", gates->transform());
      // The gates stand at z 10 and 20; the first is the spot where the marker is expected.
      gate->transform()->set_position({3.0f, 0.0f, 10.0f + 10.0f * static_cast<float>(i)});
      Checkpoint* checkpoint = gate->AddComponent<Checkpoint>();
      checkpoint->index = i;
      checkpoint->total = 2;
      gates->checkpoints.emplace_back(checkpoint);
    }
    map->checkpointList = gates;
  }

  bool RouteReady() const { return route->wPoints.front().isInit && route->wPoints.back().isInit; }

  QuestMap* map = nullptr;
  WayPointContainer* route = nullptr;
  CheckpointList* gates = nullptr;
};

TEST_F(QuestMapTest, InitSetsUpTheRouteAndPutsTheMarkerOnTheFirstCheckpoint) {
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  map->highlightPoint = marker->transform();
  map->Init();
  EXPECT_TRUE(RouteReady());
  // The second checkpoint holds the marker too, although the marker stands at the first.
  EXPECT_EQ(gates->checkpoints[1]->highLight.get(), marker);
  EXPECT_NEAR(engine::Vector3::Distance(marker->transform()->position(), {3.0f, 0.0f, 10.0f}), 0.0f, 1e-4f);
  EXPECT_EQ(map->lastCheckPoint(), gates->checkpoints[0].get());
}

TEST_F(QuestMapTest, WithoutAMarkerOnlyTheRouteIsSetUp) {
  map->Init();
  EXPECT_TRUE(RouteReady());
  EXPECT_EQ(gates->checkpoints[0]->highLight.get(), nullptr);
  EXPECT_EQ(map->lastCheckPoint(), nullptr);
}

TEST_F(QuestMapTest, AMapWithoutRouteOrCheckpointsStillInitialises) {
  // The route object still exists with its waypoints; just the map's link is cut, so RouteReady
  // can be read and must stay false.
  map->WayPoint = nullptr;
  map->checkpointList = nullptr;
  map->highlightPoint = engine::GameObject::Create("Marker")->transform();
  map->Init();
  EXPECT_FALSE(RouteReady());
  EXPECT_EQ(map->lastCheckPoint(), nullptr);
}

}  // namespace
}  // namespace tarmac::test
