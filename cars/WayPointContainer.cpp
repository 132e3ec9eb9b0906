/*
 * Turns a route distance into a place on the spline and a world position back into a distance.
 * GetRoutePosition does the core work: it finds the segment, blends the lane data and evaluates
 * the curve; GetRoutePoint adds a direction by sampling it twice, and GetClosestPoint samples
 * GetRoutePoint along one segment. These queries overwrite the shared scratch members, so even a
 * lookup changes the object and two must not run at once.
 */
#include "cars/WayPointContainer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"

using engine::Vector3;

Vector3 WayPointContainer::Waypoint::position() const {
  if (isInit) return _position;
  const engine::Transform* t = point.get();
  return t ? t->position() : _position;
}

// Init caches positions only: this axis and the side directions below still follow the control
// point, and fall back to the world axes once it is gone.
Vector3 WayPointContainer::Waypoint::up() const {
  const engine::Transform* t = point.get();
  return t ? t->up() : Vector3::up();
}

Vector3 WayPointContainer::Waypoint::GetLeftPosition() const {
  const engine::Transform* t = point.get();
  return position() - (t ? t->right() : Vector3::right()) * sizeLeft;
}

Vector3 WayPointContainer::Waypoint::GetRightPosition() const {
  const engine::Transform* t = point.get();
  return position() + (t ? t->right() : Vector3::right()) * sizeRight;
}

void WayPointContainer::Start() { pointCount = static_cast<int>(wPoints.size()); }

void WayPointContainer::Init() {
  for (Waypoint& w : wPoints) {
    if (w.isInit) continue;
    // Read before the flag goes up, because with isInit set position() would return the _position
    // that is still unfilled.
    w._position = w.position();
    w.isInit = true;
  }
}

// Fills the count on first use, so a query that comes before Start still works.
int WayPointContainer::count() {
  if (pointCount == 0) pointCount = static_cast<int>(wPoints.size());
  return pointCount;
}

// With a length of 100, a distance of -5 becomes 95 on a loop and 0 on a track, and 105 becomes 5
// or 100.
float WayPointContainer::OnRoute(float dist) const {
  if (length <= 0.0f) return 0.0f;
  if (isLoopPath) return engine::Mathf::Repeat(dist, length);
  // Below the start an open track reads its first point, not (as the wrap would) its last.
  return std::clamp(dist, 0.0f, length);
}

Vector3 WayPointContainer::GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight,
                                            float& speedLimit, Vector3& up) {
  const int n = count();
  // A cached count above the list's size would index past its end, so that case is answered like
  // an empty route.
  if (n == 0 || static_cast<int>(wPoints.size()) < n) {
    overtakeZoneLeft = overtakeZoneRight = 0.0f;
    speedLimit = -1.0f;
    up = Vector3::up();
    return transform()->position();
  }
  const float d = OnRoute(dist);
  // The segment ends at the first waypoint beyond d. With four points 10 m apart on a 40 m loop,
  // 35 finds none, so i is 4, the segment runs from point 3 to point 0, and p is 0.5.
  int i = 0;
  while (i < n && !(wPoints[i].distance > d)) ++i;
  p1n = (i + n - 1) % n;
  p2n = i % n;
  const Waypoint& a = wPoints[p1n];
  const Waypoint& b = wPoints[p2n];
  const float d1 = a.distance;
  // Point 0 has distance 0, so the closing segment takes the route length as its end. At the very
  // end of a track both distances are equal, and p stays 0 instead of dividing by zero.
  const float d2 = (p1n == n - 1 && p2n == 0) ? length : b.distance;
  p = d1 == d2 ? 0.0f : engine::Mathf::Clamp01((d - d1) / (d2 - d1));

  overtakeZoneLeft = engine::Mathf::LerpUnclamped(a.sizeLeft, b.sizeLeft, p);
  overtakeZoneRight = engine::Mathf::LerpUnclamped(a.sizeRight, b.sizeRight, p);
  speedLimit = engine::Mathf::LerpUnclamped(a.speedLimit, b.speedLimit, p);
  up = Vector3::LerpUnclamped(a.up(), b.up(), p);

  if (isLoopPath) {
    p0n = (i + n - 2) % n;
    p3n = (i + 1) % n;
  } else {
    // A track has no points beyond its ends, so the end point stands in as its own outer
    // neighbour.
    p0n = std::max(i - 2, 0);
    p3n = std::min(i + 1, n - 1);
  }
  p0 = wPoints[p0n].position();
  p1 = a.position();
  p2 = b.position();
  p3 = wPoints[p3n].position();
  return CatmullRom(p0, p1, p2, p3, p);
}

WayPointContainer::RoutePoint WayPointContainer::GetRoutePoint(float dist, float offset) {
  // On a track the ends hold, so the direction there is taken within the track.
  if (!isLoopPath) dist = OnRoute(dist);
  RoutePoint r;
  const Vector3 here = GetRoutePosition(dist, r.overtakeZoneLeft, r.overtakeZoneRight, r.speedLimit, r.up);
  float left, right, limit;
  Vector3 up;
  Vector3 direction;
  // The direction is the chord over 0.1 m, taken backwards near the end so that the second sample
  // does not pass it.
  if (dist + 0.1f > length)
    direction = here - GetRoutePosition(dist - 0.1f, left, right, limit, up);
  else
    direction = GetRoutePosition(dist + 0.1f, left, right, limit, up) - here;
  r.direction = direction.normalized();
  // The operands are swapped against RoutePoint::right(), so a positive offset moves opposite to
  // that vector.
  r.position = here + Vector3::Cross(r.up, r.direction) * offset;
  return r;
}

WayPointContainer::RoutePoint WayPointContainer::GetClosestPoint(Vector3 position, float& distance) {
  const int n = count();
  if (n < 2 || static_cast<int>(wPoints.size()) < n) {
    distance = 0.0f;
    return GetRoutePoint(0.0f, 0.0f);
  }
  int closest = 0, prev = 0, next = 1;
  float best = Vector3::Distance(position, wPoints[0].position());
  for (int k = 0; k < n; ++k) {
    const float d = Vector3::Distance(position, wPoints[k].position());
    if (!(d < best)) continue;
    closest = k;
    next = (k + 1) % n;
    prev = (k + n - 1) % n;
    if (!isLoopPath) {
      if (next < k) next = closest;
      if (prev > k) prev = closest;
    }
    best = d;
  }
  const Vector3 c = wPoints[closest].position();
  // A negative dot product means the position lies behind the nearest waypoint: if that is point
  // 3, the segment from 2 to 3 is searched instead.
  if (Vector3::Dot(position - c, wPoints[next].position() - c) < 0.0f) {
    next = closest;
    closest = prev;
  }

  const float start = wPoints[closest].distance;
  const float segment = wPoints[closest].length;
  // A 40 m segment is sampled every 2 m, so the distance found is the best sample, not an exact
  // minimum.
  const float step = segment / 20.0f;
  float bestSqr = (GetRoutePoint(start, 0.0f).position - position).sqrMagnitude();
  float bestSum = 0.0f;
  for (float sum = 0.0f; segment > 0.0f && sum < segment;) {
    sum += step;
    const float sqr = (GetRoutePoint(start + sum, 0.0f).position - position).sqrMagnitude();
    if (sqr < bestSqr) {
      bestSqr = sqr;
      bestSum = sum;
    }
  }
  distance = start + bestSum;
  return GetRoutePoint(distance, 0.0f);
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend, which is why the route passes
// through its control points.
Vector3 WayPointContainer::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

bool WayPointContainer::IsEndPoint(const engine::Transform* point) const {
  return point && !points.empty() && points.back().get() == point;
}
