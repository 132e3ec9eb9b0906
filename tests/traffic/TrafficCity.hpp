#pragma once
// The traffic tests' fixture on the test city (TestCity.hpp): its roads, a traffic system with the
// content's traffic cars, an optional traffic light on the middle junction, and the followed player
// as a plain marker.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/TrafficCars.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/traffic/TestCity.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace tarmac::test {

class TrafficTest : public EngineTest {
 protected:
  using Status = Urbix::TrafficCar::StatusCar;
  static constexpr float kStep = 0.02f;  // one physics step per frame
  static constexpr float kBlock = TestCity::kBlock;
  static constexpr float kJunctionGap = TestCity::kJunctionGap;
  static constexpr int kUnContactLayer = TestCity::kUnContactLayer;

  TrafficTest() { TestCity::Ground(); }

  void Seconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  static Urbix::UrbixWaypointsContainer* Road(const std::string& name, const std::vector<engine::Vector3>& points,
                                              bool oneway = false, bool doubleLine = false) {
    return TestCity::Road(name, points, oneway, doubleLine);
  }
  static Urbix::UrbixWaypointsContainer* Straight(const std::string& name, engine::Vector3 a, engine::Vector3 b) {
    return TestCity::Straight(name, a, b);
  }
  void BuildGrid() { roads = TestCity::Grid(); }

  // The grid's outer ring alone: four roads around a 300 m square.
  void BuildRing() {
    const float g = kJunctionGap, b = kBlock;
    roads.push_back(Straight("S", {-b + g, 0, -b}, {b - g, 0, -b}));
    roads.push_back(Straight("E", {b, 0, -b + g}, {b, 0, b - g}));
    roads.push_back(Straight("N", {b - g, 0, b}, {-b + g, 0, b}));
    roads.push_back(Straight("W", {-b, 0, b - g}, {-b, 0, -b + g}));
  }

  // A light on the middle junction: east-west roads in group 0, north-south in group 1.
  Urbix::TrafficLight* MiddleLight() {
    auto* light = engine::GameObject::Create("TrafficLight")->AddComponent<Urbix::TrafficLight>();
    for (Urbix::UrbixWaypointsContainer* road : roads) {
      const engine::Vector3 first = road->transform()->GetChild(0)->position();
      const engine::Vector3 last = road->transform()->GetChild(road->transform()->childCount() - 1)->position();
      const int group = road->name().rfind("EW", 0) == 0 ? 0 : 1;
      if (last.magnitude() < kJunctionGap + 1.0f) light->approaches.push_back({road, true, group});
      if (first.magnitude() < kJunctionGap + 1.0f) light->approaches.push_back({road, false, group});
    }
    return light;
  }

  Urbix::TrafficSystem* System(int limit, int around = 400) {
    playerMarker = engine::GameObject::Create("PlayerMarker")->transform();
    system = engine::GameObject::Create("TrafficSystem")->AddComponent<Urbix::TrafficSystem>();
    system->IaCars = TrafficCars::Templates();
    system->_maxVehiclesWithPlayer = limit;
    system->policarCount = 0;
    system->_around = around;
    system->player = playerMarker;
    return system;
  }

  // The game's start: LoadCars one frame after the player is set, StartUpdate one frame later.
  void StartTraffic() {
    Step(1, kStep);
    system->LoadCars();
    Step(1, kStep);
    system->StartUpdate();
  }

  std::vector<Urbix::TrafficCar*> Active() const {
    std::vector<Urbix::TrafficCar*> out;
    for (const auto& car : system->cars)
      if (car) out.push_back(car.get());
    return out;
  }

  // Distance from `p` to the nearest road's centre line on the ground plane; 0 inside a junction.
  float OffRoad(engine::Vector3 p) const {
    const float jx = std::round(p.x / kBlock) * kBlock, jz = std::round(p.z / kBlock) * kBlock;
    if (std::fabs(p.x - jx) < kJunctionGap + 4.0f && std::fabs(p.z - jz) < kJunctionGap + 4.0f) return 0.0f;
    float best = 1e9f;
    for (const Urbix::UrbixWaypointsContainer* road : roads)
      for (int i = 0; i + 1 < road->count(); ++i) {
        engine::Vector3 a = road->waypoints[static_cast<size_t>(i)]->position();
        engine::Vector3 b = road->waypoints[static_cast<size_t>(i) + 1]->position();
        a.y = b.y = p.y = 0.0f;
        const engine::Vector3 ab = b - a;
        const float t = std::clamp(engine::Vector3::Dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
        best = std::min(best, engine::Vector3::Distance(p, a + ab * t));
      }
    return best;
  }

  std::vector<Urbix::UrbixWaypointsContainer*> roads;
  Urbix::TrafficSystem* system = nullptr;
  engine::Transform* playerMarker = nullptr;
};

}  // namespace tarmac::test
