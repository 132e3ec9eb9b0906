#pragma once
// A race or mission route: designer-placed control points (the children) through which a uniform
// Catmull-Rom spline runs, as a closed loop or an open track. `wPoints` holds per point its route
// distance, segment length, lane half-widths and speed limit; it is built while laying out the route
// (ConvertToNewWaypoint) and saved with the level, and Init caches the points' positions once the
// map is set up. Every query takes a route distance in metres from the first point.
//
// A usable route has at least two points and a length above 0 (hasRoute); callers treat any other
// container as no route. Distances wrap round a loop; on an open track they clamp to [0, length].
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

class WayPointContainer : public engine::MonoBehaviour {
 public:
  struct Waypoint {
    engine::Ref<engine::Transform> point;
    bool isInit = false;
    engine::Vector3 _position;
    float distance = 0.0f;  // route distance from the first point, m
    float length = 0.0f;    // straight length of the segment to the next point, m
    float sizeLeft = 0.0f;  // half lane widths, m
    float sizeRight = 0.0f;
    float speedLimit = -1.0f;  // km/h; -1 none

    // The cached position once Init ran, else the control point's live one.
    engine::Vector3 position() const;
    engine::Vector3 up() const;
    engine::Vector3 GetLeftPosition() const;
    engine::Vector3 GetRightPosition() const;
  };

  // A point on the route with its frame and the lane data there.
  struct RoutePoint {
    engine::Vector3 up;
    engine::Vector3 position;
    engine::Vector3 direction;
    float overtakeZoneLeft = 0.0f;
    float overtakeZoneRight = 0.0f;
    float speedLimit = -1.0f;

    // cross(direction, up): with the engine's axes this is the left of the direction; the two side
    // positions below are mirrored accordingly. Kept as the route data was laid out with it.
    engine::Vector3 right() const { return engine::Vector3::Cross(direction, up); }
    float size() const { return overtakeZoneLeft + overtakeZoneRight; }
    static engine::Vector3 GetLeftPosition(const RoutePoint& p) { return p.position - p.right() * p.overtakeZoneLeft; }
    static engine::Vector3 GetRightPosition(const RoutePoint& p) {
      return p.position + p.right() * p.overtakeZoneRight;
    }
  };

  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<Waypoint> wPoints;
  float length = 0.0f;
  bool isLoopPath = false;
  int pointCount = 0;
  float landSize = 10.0f;  // lane width, m
  engine::Ref<engine::LineRenderer> guideLine;
  engine::Ref<engine::LineRenderer> guideLineMiniMap;

  void Start() override;

  // Caches every waypoint's position (once per waypoint).
  void Init();
  bool hasRoute() const { return wPoints.size() >= 2 && length > 0.0f; }

  // The route point at distance `dist`, moved `offset` metres to the right of the direction.
  RoutePoint GetRoutePoint(float dist, float offset);
  // The spline position at `dist`, with the lane sizes, speed limit and up axis interpolated
  // between the segment's two control points.
  engine::Vector3 GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight, float& speedLimit,
                                   engine::Vector3& up);
  // The route point nearest to a world position, and its route distance.
  RoutePoint GetClosestPoint(engine::Vector3 position, float& distance);
  static engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float t);
  bool IsEndPoint(const engine::Transform* point) const;

  // ---- laying out the route (WayPointContainerEditing.cpp); the game never calls these ----
  void GetChildrentWayPoints();
  // Rebuilds wPoints from `points`: distances, segment lengths, lanes of landSize, no speed limit.
  void ConvertToNewWaypoint();
  // Moves the points to equal route distances, facing along the route, and rebuilds wPoints.
  void CalculatePointSpace();
  void ReversePoint();
  void ClearPoints();
  void RemoveNullPoint();
  void AddPoint(engine::Vector3 position);
  void UpdatePointName();
  void RemoveCloestPoint(engine::Vector3 position);
  void RemovePoint(engine::Transform* point);
  engine::Transform* GetPoint(int index) const;
  void SetGuideLine();

 private:
  int count();
  // The route distance `dist` brought onto the route: wrapped round a loop, clamped on a track.
  float OnRoute(float dist) const;

  // Scratch of the last evaluated segment.
  int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
  engine::Vector3 p0, p1, p2, p3;
  float p = 0.0f;
};
