#pragma once
// The traffic tests' and benchmark's city, on a flat ground with the layers the game names: a 3 × 3
// grid of junctions 150 m apart joined by twelve two-way roads (each ends 12 m before its junctions
// and has a waypoint about every 25 m, so every lane has five spawn points), and a building on each
// block that hides one street from the next.
#include <algorithm>
#include <string>
#include <vector>

#include "content/TrafficCars.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace tarmac::test::TestCity {

inline constexpr float kBlock = 150.0f;
inline constexpr float kJunctionGap = 12.0f;
inline constexpr int kPlayerLayer = 8, kCarLayer = 9, kUnContactLayer = 10;

// The layers, the ground and the content's traffic car templates.
inline void Ground() {
  engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
  engine::LayerMask::SetLayerName(kCarLayer, "CityCar");
  engine::LayerMask::SetLayerName(kUnContactLayer, "UnContactPlayer");
  for (int other : {kPlayerLayer, kCarLayer, kUnContactLayer}) engine::Physics::IgnoreLayerCollision(kUnContactLayer, other);
  TrafficCars::Register();
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform()->set_position({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->set_size({2000.0f, 1.0f, 2000.0f});
}

// A road through `points` (waypoints as direct children, in order).
inline Urbix::UrbixWaypointsContainer* Road(const std::string& name, const std::vector<engine::Vector3>& points,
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
inline Urbix::UrbixWaypointsContainer* Straight(const std::string& name, engine::Vector3 a, engine::Vector3 b) {
  const int segments = std::max(1, static_cast<int>(engine::Vector3::Distance(a, b) / 25.0f));
  std::vector<engine::Vector3> points;
  for (int i = 0; i <= segments; ++i) points.push_back(engine::Vector3::Lerp(a, b, float(i) / float(segments)));
  return Road(name, points);
}

// The grid's twelve roads and its four buildings.
inline std::vector<Urbix::UrbixWaypointsContainer*> Grid() {
  std::vector<Urbix::UrbixWaypointsContainer*> roads;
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
  return roads;
}

}  // namespace tarmac::test::TestCity
