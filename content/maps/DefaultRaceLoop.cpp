/*
 * Lays out a closed circuit of four straights and four quarter-circle corners around the origin,
 * with ground, road and route. CenterAt turns a distance along the lap into a point, a heading and
 * a corner flag; both the road mesh and the waypoints sample it, so they follow the same line.
 * Build puts the three parts under one root and returns the route.
 */
#include "content/maps/DefaultRaceLoop.hpp"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "cars/WayPointContainer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"

using engine::Vector3;

namespace {

// The corner centres stand at plus and minus these half lengths, and the straights run one corner
// radius further out.
constexpr float kHalfX = DefaultRaceLoop::kStraightX * 0.5f;
constexpr float kHalfZ = DefaultRaceLoop::kStraightZ * 0.5f;
constexpr float kR = DefaultRaceLoop::kCornerRadius;
constexpr float kQuarter = engine::Mathf::PI * 0.5f * kR;
constexpr float kRouteSpacing = 20.0f;  // m between control points
constexpr float kRoadStep = 2.0f;       // m between road mesh rows
constexpr float kRoadHeight = 0.02f;    // the road's navigation surface above the ground

// One flat ground of 800 m square under the circuit.
void Ground(engine::Transform* parent) {
  constexpr int kCells = 8;
  constexpr float kCell = 100.0f;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const float half = kCells * kCell * 0.5f;
  // Nine by nine grid points for eight by eight cells, from -400 to 400 on both axes.
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) vertices.push_back({x * kCell - half, 0.0f, z * kCell - half});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Corners of one cell in the row-by-row list. For x 2 and z 1 they are a 11, b 12, c 20 and
      // d 21. The order a, c, b makes the triangle face up.
      const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  engine::GameObject* go = engine::GameObject::Create("Ground", parent);
  go->AddComponent<engine::MeshCollider>()->set_sharedMesh(
      engine::CollisionMesh::Create(std::move(vertices), std::move(triangles)));
}

// The road band as navigation geometry, facing up.
void Road(engine::Transform* parent) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Rounding up and then stretching the step over the whole lap gives equal bands of at most 2 m.
  // A lap of 1001 m would get 501 rows of about 1.998 m, with no short band at the end.
  const int rows = static_cast<int>(std::ceil(DefaultRaceLoop::Perimeter() / kRoadStep));
  const float step = DefaultRaceLoop::Perimeter() / static_cast<float>(rows);
  for (int i = 0; i < rows; ++i) {
    Vector3 heading;
    const Vector3 c = DefaultRaceLoop::CenterAt(step * static_cast<float>(i), &heading);
    // Points to the right of the heading, so even vertices form the left edge of the road and odd
    // ones the right edge.
    const Vector3 side = Vector3{heading.z, 0.0f, -heading.x} * (DefaultRaceLoop::kRoadWidth * 0.5f);
    vertices.push_back(c - side + Vector3{0, kRoadHeight, 0});
    vertices.push_back(c + side + Vector3{0, kRoadHeight, 0});
  }
  for (int i = 0; i < rows; ++i) {
    // The remainder joins the last row to row 0, which closes the ring without doubled vertices.
    const int a = 2 * i, b = a + 1, c = 2 * ((i + 1) % rows), d = c + 1;
    for (std::array<int, 3> t : {std::array<int, 3>{a, c, b}, std::array<int, 3>{b, c, d}}) {
      const Vector3 n = Vector3::Cross(vertices[t[1]] - vertices[t[0]], vertices[t[2]] - vertices[t[0]]);
      // A normal pointing down means the triangle is wound the wrong way; exchanging two corners
      // turns it over.
      if (n.y < 0.0f) std::swap(t[1], t[2]);
      triangles.insert(triangles.end(), t.begin(), t.end());
    }
  }
  auto* source = engine::GameObject::Create("Road", parent)->AddComponent<engine::NavMeshSource>();
  source->set_area("Road");
  source->SetMesh(std::move(vertices), std::move(triangles));
}

}  // namespace

// The four quarters add up to one full circle. Straights of 200 and 100 m with a radius of 50 m
// would give 600 + 314, about 914 m.
float DefaultRaceLoop::Perimeter() { return 2.0f * (kStraightX + kStraightZ) + 4.0f * kQuarter; }

Vector3 DefaultRaceLoop::CenterAt(float distance, Vector3* heading, bool* corner) {
  // Four straight-and-corner pairs, each turning the heading a quarter to the left.
  struct Leg {
    Vector3 start, direction, cornerCentre;
    float straight, startAngle;
  };
  static constexpr Leg kLegs[4] = {
      {{-kHalfX, 0, -kHalfZ - kR}, {1, 0, 0}, {kHalfX, 0, -kHalfZ}, kStraightX, -engine::Mathf::PI * 0.5f},
      {{kHalfX + kR, 0, -kHalfZ}, {0, 0, 1}, {kHalfX, 0, kHalfZ}, kStraightZ, 0.0f},
      {{kHalfX, 0, kHalfZ + kR}, {-1, 0, 0}, {-kHalfX, 0, kHalfZ}, kStraightX, engine::Mathf::PI * 0.5f},
      {{-kHalfX - kR, 0, kHalfZ}, {0, 0, -1}, {-kHalfX, 0, -kHalfZ}, kStraightZ, engine::Mathf::PI},
  };
  // Distances beyond one lap wrap around, so callers need not limit them. The loop then takes off
  // each straight and corner in turn until d falls inside one.
  float d = engine::Mathf::Repeat(distance, Perimeter());
  for (const Leg& leg : kLegs) {
    if (d < leg.straight) {
      if (heading) *heading = leg.direction;
      if (corner) *corner = false;
      return leg.start + leg.direction * d;
    }
    d -= leg.straight;
    // Rounding can leave d slightly past the last corner. The last leg accepts it anyway, and fmin
    // holds the angle at the corner's end, which is the start of the first straight.
    if (d < kQuarter || &leg == &kLegs[3]) {
      // Arc length divided by radius is the angle in radians: 30 m into a corner of 50 m radius is
      // 0.6 past startAngle. The heading below is the tangent at that angle.
      const float angle = leg.startAngle + std::fmin(d, kQuarter) / kR;
      if (heading) *heading = {-std::sin(angle), 0.0f, std::cos(angle)};
      if (corner) *corner = true;
      return leg.cornerCentre + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * kR;
    }
    d -= kQuarter;
  }
  return kLegs[0].start;
}

WayPointContainer* DefaultRaceLoop::Build(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("RaceLoop", parent);
  Ground(root->transform());
  Road(root->transform());

  engine::GameObject* routeObject = engine::GameObject::Create("Route", root->transform());
  auto* route = routeObject->AddComponent<WayPointContainer>();
  route->isLoopPath = true;
  route->landSize = kRoadWidth;
  const int count = static_cast<int>(std::round(Perimeter() / kRouteSpacing));
  // The lap is shared out evenly, so the gap from the last point to the first equals the others. A
  // lap of 914 m would get 46 points about 19.87 m apart.
  const float spacing = Perimeter() / static_cast<float>(count);
  std::vector<bool> corners;
  for (int i = 0; i < count; ++i) {
    Vector3 heading;
    bool corner = false;
    const Vector3 at = CenterAt(spacing * static_cast<float>(i), &heading, &corner);
    engine::GameObject* point = engine::GameObject::Create("p", routeObject->transform());
    point->transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(heading));
    corners.push_back(corner);
  }
  // The points must all exist as children before this call. The speed limits come after the
  // conversion because they are written into wPoints, which must hold the points in the order they
  // were created for corners[i] to match.
  route->GetChildrentWayPoints();
  route->ConvertToNewWaypoint();
  for (int i = 0; i < count; ++i) route->wPoints[i].speedLimit = corners[i] ? kCornerSpeedLimit : kStraightSpeedLimit;
  return route;
}
