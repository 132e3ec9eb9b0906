// The default city's traffic, from its street data: the lanes link across every junction, the named
// junctions have their lights, and ten game minutes of free roam with the full traffic limit keep to
// the streets and their rules (the counts go to the test log).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/PhysicsLayers.hpp"
#include "content/TrafficCars.hpp"
#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "content/city/CityTraffic.hpp"
#include "content/scenes/CityScene.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/traffic/TrafficTally.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class DefaultCityTraffic : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    engine::Resources::SetContentRoot(TARMAC_CONTENT_DIR);
    PhysicsLayers::Define();
    TrafficCars::Register();
    city = CityLayout::Load(CityScene::kLayout);
    ASSERT_TRUE(city);
    CityBuilder::Build(*city);
    CityTraffic::Build(*city);
    system = engine::FindObjectOfType<Urbix::TrafficSystem>();
    ASSERT_NE(system, nullptr);
    player = engine::GameObject::Create("PlayerMarker")->transform();
    player->set_position(RingAt(0.0f));
    system->player = player;
    Step(1, kStep);
    system->LoadCars();
    Step(1, kStep);
    system->StartUpdate();
  }

  // The player's position after `seconds` at 10 m/s round the city's outer streets.
  static Vector3 RingAt(float seconds) {
    const float d = std::fmod(seconds * 10.0f, 1000.0f);
    if (d < 300.0f) return {-150.0f + d, 0.0f, 220.0f};
    if (d < 500.0f) return {150.0f, 0.0f, 220.0f + (d - 300.0f)};
    if (d < 800.0f) return {150.0f - (d - 500.0f), 0.0f, 420.0f};
    return {-150.0f, 0.0f, 420.0f - (d - 800.0f)};
  }

  static bool OffTheStreets(Vector3 p) {
    engine::NavMeshHit hit;
    return !engine::NavMesh::SamplePosition({p.x, 0.0f, p.z}, hit, 1.5f, 1 << engine::NavMesh::RoadArea);
  }

  std::optional<CityLayout> city;
  Urbix::TrafficSystem* system = nullptr;
  engine::Transform* player = nullptr;
};

TEST_F(DefaultCityTraffic, EveryStretchBetweenJunctionsHasLinkedLanesAndTheNamedJunctionsHaveLights) {
  // Three streets along x with three stretches each, four along z with two each; the spurs to the
  // ramps end in nothing and carry no lanes.
  EXPECT_EQ(CityTraffic::Stretches(*city).size(), 17u);
  ASSERT_EQ(system->roads().size(), 17u);
  for (const auto& road : system->roads()) {
    SCOPED_TRACE(road->name());
    EXPECT_FALSE(road->bloked);
    EXPECT_FALSE(road->nextWay0.empty());
    EXPECT_FALSE(road->nextWay1.empty());
  }
  EXPECT_GT(system->wpDataSpawn.size(), 17u * 2u);
  const std::vector<Urbix::TrafficLight*> lights = engine::FindObjectsOfType<Urbix::TrafficLight>();
  ASSERT_EQ(lights.size(), city->trafficLights.size());
  for (const Urbix::TrafficLight* light : lights) {
    const bool tJunction = light->transform()->position().z < 300.0f;  // on the southern street
    EXPECT_EQ(light->approaches.size(), tJunction ? 3u : 4u);
    EXPECT_FALSE(light->stops().empty());
  }
}

TEST_F(DefaultCityTraffic, TenMinutesOfTrafficKeepToTheStreetsAndTheirRules) {
  const TrafficTally tally = TrafficTally::Run(
      *system, 600, kStep,
      [this](float t) {
        player->set_position(RingAt(t));
        Step(1, kStep);
      },
      OffTheStreets, "default city");
  tally.ExpectKeptToTheRules(system->maxVehiclesWithPlayer());
}

}  // namespace
}  // namespace tarmac::test
