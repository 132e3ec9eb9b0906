// Laying out a route: building and respacing the waypoint data from the control points, and the
// point operations a route tool uses. Content builders run ConvertToNewWaypoint once the points
// stand; nothing here runs while the game plays.
#include <algorithm>
#include <string>

#include "cars/WayPointContainer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/text/NumberFormat.hpp"

using engine::Transform;
using engine::Vector3;

namespace {

std::string Text(Vector3 v) {
  using engine::text::ToString;
  return "(" + ToString(v.x, "F2") + ", " + ToString(v.y, "F2") + ", " + ToString(v.z, "F2") + ")";
}

}  // namespace

// The order of the children becomes the order of the route; wPoints stays as it was until
// ConvertToNewWaypoint runs.
void WayPointContainer::GetChildrentWayPoints() {
  points.clear();
  for (int i = 0; i < transform()->childCount(); ++i) points.emplace_back(transform()->GetChild(i));
}

// Three points 10 m apart in a line give an open track the distances 0, 10 and 20 and a length of
// 20. As a loop, a triangle with 10 m sides gets a third segment back to the first point and a
// length of 30.
void WayPointContainer::ConvertToNewWaypoint() {
  length = 0.0f;
  wPoints.clear();
  const int n = static_cast<int>(points.size());
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    Transform* point = points[i].get();
    if (!point) continue;
    point->gameObject()->set_name("p" + std::to_string(i));
    // The last point of a track is its own neighbour, which makes its segment length 0.
    const int next = isLoopPath ? (i + 1) % n : std::min(i + 1, n - 1);
    const Transform* other = points[next].get();
    const float segment = other ? Vector3::Distance(point->position(), other->position()) : 0.0f;
    Waypoint w;
    w.point = point;
    w.distance = sum;
    w.length = segment;
    w.sizeLeft = w.sizeRight = landSize * 0.5f;
    wPoints.push_back(w);
    sum += segment;
  }
  length = sum;
  pointCount = static_cast<int>(wPoints.size());
}

void WayPointContainer::CalculatePointSpace() {
  const int n = static_cast<int>(wPoints.size());
  // All samples are taken before any point moves: a waypoint not yet cached reads its control
  // point live, so moving one early would bend the curve under the later samples.
  std::vector<RoutePoint> spaced;
  for (int i = 0; i < n; ++i) spaced.push_back(GetRoutePoint(length / static_cast<float>(n) * static_cast<float>(i), 0));
  for (int i = 0; i < n; ++i) {
    Transform* point = wPoints[i].point.get();
    if (!point) continue;
    point->set_position(spaced[i].position);
    // A zero direction defines no facing, so such a point keeps its rotation.
    if (spaced[i].direction != Vector3::zero()) point->set_rotation(engine::Quaternion::LookRotation(spaced[i].direction));
  }
  // The moved points have new distances and segment lengths, and the rebuilt waypoints start
  // uncached.
  ConvertToNewWaypoint();
}

// Only the control points change order; the waypoint data needs ConvertToNewWaypoint afterwards.
void WayPointContainer::ReversePoint() { std::reverse(points.begin(), points.end()); }

// The loop ends only because DestroyImmediate removes the child at once; with a deferred destroy
// childCount would not fall.
void WayPointContainer::ClearPoints() {
  points.clear();
  while (transform()->childCount() > 0) engine::DestroyImmediate(transform()->GetChild(0)->gameObject());
  wPoints.clear();
}

void WayPointContainer::RemoveNullPoint() {
  // Runs from the back, so erasing an entry does not shift those still to be visited.
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i)
    if (!points[i]) points.erase(points.begin() + i);
}

// The point joins the end of the route, but has no waypoint until the data is rebuilt.
void WayPointContainer::AddPoint(Vector3 position) {
  engine::Debug::Log("Add Point: " + Text(position));
  engine::GameObject* go = engine::GameObject::Create("p", transform());
  go->transform()->set_position(position);
  points.emplace_back(go->transform());
  UpdatePointName();
}

void WayPointContainer::UpdatePointName() {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (Transform* point = points[i].get()) point->gameObject()->set_name("p" + std::to_string(i));
}

// Removes every point less than 1 m from the position, not just one. The list is trimmed after the
// loop, since erasing inside it would invalidate the iteration.
void WayPointContainer::RemoveCloestPoint(Vector3 position) {
  for (const engine::Ref<Transform>& point : points)
    if (point && Vector3::Distance(point->position(), position) < 1.0f) engine::DestroyImmediate(point->gameObject());
  RemoveNullPoint();
}

void WayPointContainer::RemovePoint(Transform* point) {
  if (!point) return;
  engine::DestroyImmediate(point->gameObject());
  RemoveNullPoint();
}

Transform* WayPointContainer::GetPoint(int index) const {
  return index >= 0 && index < static_cast<int>(points.size()) ? points[index].get() : nullptr;
}

// The mini map line is drawn only together with the main one: without guideLine nothing happens.
void WayPointContainer::SetGuideLine() {
  engine::LineRenderer* line = guideLine.get();
  if (!line) return;
  engine::LineRenderer* miniMap = guideLineMiniMap.get();
  line->set_positionCount(0);
  if (miniMap) miniMap->set_positionCount(0);
  constexpr int kSamples = 500;
  std::vector<Vector3> samples;
  samples.reserve(kSamples);
  // Dividing by 499 puts the last of the 500 samples at the full length, where a loop is back at
  // its first point and a track at its last.
  for (int i = 0; i < kSamples; ++i)
    samples.push_back(GetRoutePoint(length / (kSamples - 1) * static_cast<float>(i), 0).position + Vector3{0, 0.1f, 0});
  line->SetPositions(samples);
  if (miniMap) miniMap->SetPositions(samples);
}
