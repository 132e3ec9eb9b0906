#pragma once
// Routes for the route and driver tests: a container built from control points as a route tool
// lays it out, and the cached positions of a map that was set up.
#include <initializer_list>

#include "cars/WayPointContainer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"

namespace tarmac::test {

inline WayPointContainer* MakeRoute(std::initializer_list<engine::Vector3> controlPoints, bool loop) {
  engine::GameObject* go = engine::GameObject::Create("Route");
  auto* route = go->AddComponent<WayPointContainer>();
  route->isLoopPath = loop;
  for (engine::Vector3 p : controlPoints) engine::GameObject::Create("p", go->transform())->transform()->set_position(p);
  route->GetChildrentWayPoints();
  route->ConvertToNewWaypoint();
  route->Init();
  return route;
}

// Four points 50 m apart along +z, 150 m long: the spline is the line x = 0, y = 0, evenly paced
// over the middle segment (50..100 m; the end segments start and stop slower).
inline WayPointContainer* StraightRoute(float step = 50.0f) {
  return MakeRoute({{0, 0, 0}, {0, 0, step}, {0, 0, 2 * step}, {0, 0, 3 * step}}, false);
}

// A 100 m square loop, counter-clockwise seen from above, 400 m long.
inline WayPointContainer* SquareLoop() { return MakeRoute({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true); }

}  // namespace tarmac::test
