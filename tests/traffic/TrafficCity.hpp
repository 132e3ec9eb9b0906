#pragma once
// A small city for the traffic tests, on a flat ground with the layers the game names: a 3 × 3 grid
// of junctions 150 m apart joined by twelve two-way roads (each ends 12 m before its junctions and
// has a waypoint about every 25 m, so every lane has five spawn points), a building on each block
// that hides one street from the next, a traffic system with the content's traffic cars, and an
// optional traffic light on the middle junction. The followed player is a plain marker.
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
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace tarmac::test {

class TrafficTest : public EngineTest {
 protected:
  using Status = Urbix::TrafficCar::StatusCar;
  static constexpr float kStep = 0.02f;  // one physics step per frame
  static constexpr float kBlock = 150.0f;
  static constexpr float kJunctionGap = 12.0f;
  static constexpr int kPlayerLayer = 8, kCarLayer = 9, kUnContactLayer = 10;

  TrafficTest() {
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kCarLayer, "CityCar");
    engine::LayerMask::SetLayerName(kUnContactLayer, "UnContactPlayer");
    for (int other : {kPlayerLayer, kCarLayer, kUnContactLayer})
      engine::Physics::IgnoreLayerCollision(kUnContactLayer, other);
    TrafficCars::Register();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({2000.0f, 1.0f, 2000.0f});
  }

  void Seconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  // A road through `points` (waypoints as direct children, in order).
  static Urbix::UrbixWaypointsContainer* Road(const std::string& name, const std::vector<engine::Vector3>& points,
                                              bool oneway = false, bool doubleLine = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* road = go->AddComponent<Urbix::UrbixWaypointsContainer>();
    road->oneway = oneway;
    road->doubleLine = doubleLine;
    for (size_t i = 0; i < points.size(); ++i)
      engine::GameObject::Create("p" + std::to_string(i), go->transform())->transform()->set_position(points[i]);
    return road;
  }

  // A straight road from `a` to `b` with a waypoint about every 25 m.
  static Urbix::UrbixWaypointsContainer* Straight(const std::string& name, engine::Vector3 a, engine::Vector3 b) {
    const int segments = std::max(1, static_cast<int>(engine::Vector3::Distance(a, b) / 25.0f));
    std::vector<engine::Vector3> points;
    for (int i = 0; i <= segments; ++i) points.push_back(engine::Vector3::Lerp(a, b, float(i) / float(segments)));
    return Road(name, points);
  }

  // The grid's twelve roads and its four buildings; the middle junction's roads in `middle`.
  void BuildGrid() {
    const float g = kJunctionGap;
    for (int row = -1; row <= 1; ++row)
      for (int col = -1; col <= 0; ++col) {
        const float z = row * kBlock, x0 = col * kBlock, x1 = x0 + kBlock;
        roads.push_back(Straight("EW" + std::to_string(row) + std::to_string(col), {x0 + g, 0, z}, {x1 - g, 0, z}));
        roads.push_back(Straight("NS" + std::to_string(row) + std::to_string(col), {z, 0, x0 + g}, {z, 0, x1 - g}));
      }
    for (const float x : {-kBlock * 0.5f, kBlock * 0.5f})
      for (const float z : {-kBlock * 0.5f, kBlock * 0.5f}) {
        engine::GameObject* building = engine::GameObject::Create("Building");
        building->transform()->set_position({x, 10.0f, z});
        building->AddComponent<engine::BoxCollider>()->set_size({kBlock - 36.0f, 20.0f, kBlock - 36.0f});
      }
  }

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
