// A map's start points (taken as cars are placed) and its reset points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// Tests a LevelMap in a bare engine scene, with its points created as children of the map. Taking
// a start point removes it from the list, so each test fills the list itself and checks both the
// place given and what is left.
class LevelMapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    map = engine::GameObject::Create("Map")->AddComponent<LevelMap>();
  }

  engine::Transform* Point(engine::Vector3 at) {
    engine::Transform* point = engine::GameObject::Create("Point", map->transform())->transform();
    point->set_position(at);
    return point;
  }

  void StartPoints(int count) {
    for (int i = 0; i < count; ++i) map->startPositions.emplace_back(Point({10.0f * static_cast<float>(i), 0.0f, 0.0f}));
  }

  LevelMap* map = nullptr;
};

TEST_F(LevelMapTest, StartPositionsAreTakenInOrderAndThePlayersFormPicksByCarCount) {
  struct Case {
    int points, carCount;
    bool isPlayer;
    float x;
    int left;
  };
  // Point i stands at x = 10 * i. A player alone gets the middle of 0 and 10, which is 5; with a
  // single point there is no pair, so that point is taken and none is left.
  const Case cases[] = {
      {3, 5, false, 0.0f, 2},  // an opponent takes the first
      {3, 2, true, 0.0f, 2},   {5, 4, true, 30.0f, 4},
      {3, 1, true, 5.0f, 3},   // alone: between the first two, nothing taken
      {1, 1, true, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points * 10 + c.carCount);
    map->startPositions.clear();
    StartPoints(c.points);
    engine::Quaternion rotation;
    EXPECT_FLOAT_EQ(map->GetStartPosition(rotation, c.carCount, c.isPlayer).x, c.x);
    EXPECT_EQ(static_cast<int>(map->startPositions.size()), c.left);
  }

  map->startPositions.clear();
  engine::Quaternion rotation;
  const engine::Vector3 fallback = map->GetStartPosition(rotation, 2, false);
  EXPECT_FLOAT_EQ(fallback.z, GameplayController::cityStartPosition.z);
}

TEST_F(LevelMapTest, ThePlayersStartIsTheFirstPointWithOrWithoutTakingIt) {
  engine::Quaternion rotation;
  EXPECT_EQ(map->GetPlayerPosition(rotation, true), nullptr);
  StartPoints(2);
  engine::Transform* first = map->startPositions.front().get();
  // Asked without taking first, so the next call must find the same point still in front.
  EXPECT_EQ(map->GetPlayerPosition(rotation, false), first);
  EXPECT_EQ(map->GetPlayerPosition(rotation, true), first);
  EXPECT_EQ(map->startPositions.size(), 1u);
}

TEST_F(LevelMapTest, TheClosestResetPointBelowTheHeightLimitWinsButTheFirstCountsAtAnyHeight) {
  engine::Transform* high = Point({0.0f, 5.0f, 0.0f});
  engine::Transform* far = Point({100.0f, 0.5f, 0.0f});
  engine::Transform* near = Point({20.0f, 0.5f, 0.0f});
  map->resetPoints = {high, far, near};
  EXPECT_EQ(map->GetClosestResetPoint({25.0f, 0.0f, 0.0f}, 1.5f), near);
  // From x = -10 the high point is about 11.2 away and the near one about 30, so the first entry
  // wins although its height of 5 is over the limit of 1.5.
  EXPECT_EQ(map->GetClosestResetPoint({-10.0f, 0.0f, 0.0f}, 1.5f), high);
  map->resetPoints.clear();
  // With no reset points the map's own transform is the answer, not null.
  EXPECT_EQ(map->GetClosestResetPoint({}, 1.5f), map->transform());
}

}  // namespace
}  // namespace tarmac::test
