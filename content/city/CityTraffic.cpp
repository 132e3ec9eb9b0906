/*
 * Cuts the streets into stretches between neighbouring junctions, lays a chain of waypoints along
 * each stretch, and sets up the lights, the traffic system and the police station over them.
 * Stretches finds the junctions from the centre lines alone. Build calls it once and keeps the
 * stretches and their waypoint containers in step by index, which is how a light finds its
 * approaches. A street's ends beyond its outermost junctions get no waypoints.
 */
#include "content/city/CityTraffic.hpp"

#include <algorithm>
#include <optional>
#include <cmath>
#include <string>
#include <utility>

#include "content/PoliceCars.hpp"
#include "content/TrafficCars.hpp"
#include "content/city/CityLayout.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Where along `road` (0 at from, 1 at to) it crosses `other`, when their centre lines cross.
std::optional<float> Crossing(const CityLayout::Road& road, const CityLayout::Road& other) {
  // Solves road.from + t * r = other.from + u * s; taking the cross product with s removes u and
  // leaves t. For a road from (0, 0) to (100, 0) and another from (25, -50) to (25, 50), t = 2500
  // / 10000 = 0.25 and u = 0.5.
  const Vector2 r = road.to - road.from, s = other.to - other.from;
  const float denominator = Cross(r, s);
  if (std::fabs(denominator) < 1e-6f) return std::nullopt;  // parallel
  const Vector2 gap = other.from - road.from;
  const float t = Cross(gap, s) / denominator, u = Cross(gap, r) / denominator;
  // The ends count as crossings, so a street that stops on another's centre line still makes a
  // junction.
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return std::nullopt;
  return t;
}

Vector3 OnGround(Vector2 p, float y) { return {p.x, y, p.y}; }

Urbix::UrbixWaypointsContainer* Road(const CityTraffic::Stretch& stretch, int index, Transform* parent, float y) {
  GameObject* go = GameObject::Create("Road " + std::to_string(index), parent);
  auto* road = go->AddComponent<Urbix::UrbixWaypointsContainer>();
  // A street 8 m wide gives 2, the distance from the centre line to the middle of a 4 m half.
  road->width = stretch.width * 0.25f;  // each lane in the middle of its half of the street
  const Vector2 along = stretch.to - stretch.from;
  // Rounds to whole segments, so the points are evenly spaced and the last falls on the stretch's
  // end: 2.6 spacings give 3 segments and 4 points. At least one, or the division below would be
  // by zero.
  const int segments = std::max(1, static_cast<int>(std::lround(along.magnitude() / CityTraffic::kWaypointSpacing)));
  for (int i = 0; i <= segments; ++i) {
    const Vector2 at = stretch.from + along * (static_cast<float>(i) / static_cast<float>(segments));
    GameObject::Create("p" + std::to_string(i), go->transform())->transform()->set_position(OnGround(at, y));
  }
  return road;
}

// Compares with a tolerance, because crossings are computed in floats and the lights' places come
// from the layout.
bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.5f; }

}  // namespace

std::vector<CityTraffic::Stretch> CityTraffic::Stretches(const CityLayout& city) {
  std::vector<Stretch> out;
  for (const CityLayout::Road& road : city.roads) {
    // The junctions along the street: where, and the width of the crossing street.
    std::vector<std::pair<float, float>> junctions;
    for (const CityLayout::Road& other : city.roads)
      if (&other != &road)
        if (const std::optional<float> t = Crossing(road, other)) junctions.emplace_back(*t, other.width);
    // Pairs sort by the fraction along the street first, so neighbours in the list are neighbours
    // on the street.
    std::sort(junctions.begin(), junctions.end());
    const Vector2 along = road.to - road.from;
    const float length = along.magnitude();
    if (length <= 0.0f) continue;
    const Vector2 unit = along * (1.0f / length);
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < junctions.size(); ++i) {
      const Vector2 a = road.from + along * junctions[i].first, b = road.from + along * junctions[i + 1].first;
      const Vector2 from = a + unit * (junctions[i].second * 0.5f + kJunctionClearance);
      const Vector2 to = b - unit * (junctions[i + 1].second * 0.5f + kJunctionClearance);
      // The dot product keeps the sign. With junctions 10 m apart and 8 m taken off each end it
      // gives -6 and the stretch is dropped, where a plain distance would read 6.
      if (Vector2::Dot(to - from, unit) < kWaypointSpacing) continue;  // junctions too close for a lane
      out.push_back({from, to, a, b, road.width});
    }
  }
  return out;
}

GameObject* CityTraffic::Build(const CityLayout& city, Transform* parent) {
  GameObject* root = GameObject::Create(kRootName, parent);
  const float y = city.ground.center.y;
  const std::vector<Stretch> stretches = Stretches(city);
  Transform* roads = GameObject::Create("Roads", root->transform())->transform();
  std::vector<Urbix::UrbixWaypointsContainer*> built;
  for (size_t i = 0; i < stretches.size(); ++i) built.push_back(Road(stretches[i], static_cast<int>(i), roads, y));

  for (const Vector2& junction : city.trafficLights) {
    GameObject* go = GameObject::Create("Traffic Light", root->transform());
    go->transform()->set_position(OnGround(junction, y));
    auto* light = go->AddComponent<Urbix::TrafficLight>();
    for (size_t i = 0; i < stretches.size(); ++i) {
      const Vector2 along = stretches[i].to - stretches[i].from;
      // Streets running mainly along x form group 0 and those along z group 1, so opposite
      // approaches share a group; an exact diagonal counts as x.
      const int group = std::fabs(along.x) >= std::fabs(along.y) ? 0 : 1;
      // The flag tells which end of the container meets the light: true for its last waypoint,
      // false for its first.
      if (Near(stretches[i].toJunction, junction)) light->approaches.push_back({built[i], true, group});
      if (Near(stretches[i].fromJunction, junction)) light->approaches.push_back({built[i], false, group});
    }
  }

  auto* system = GameObject::Create("TrafficSystem", root->transform())->AddComponent<Urbix::TrafficSystem>();
  system->IaCars = TrafficCars::Templates();
  system->PoliceCarPrefab = engine::Resources::Load<engine::Prefab>(PoliceCars::kCarPath);
  // Without the police car template the count is 0.
  system->policarCount = system->PoliceCarPrefab ? kPoliceCars : 0;
  GameObject::Create("PoliceStation", root->transform())->AddComponent<PoliceStation>();
  system->_around = kAround;
  return root;
}
