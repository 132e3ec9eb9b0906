/*
 * Turns a road's child transforms into drivable lanes, links the lane ends to the lane starts of
 * other roads, and arbitrates which car may enter a lane. GetWaypoints must run first, because the
 * node functions work from the positions and headings it leaves. The links then come in two passes
 * over a table of lane starts shared by the roads: near continuations first, junction exits
 * second, the second relying on what the first recorded. The driving side is held in `rightHand`
 * and the sign of `widthToUse`, so changing it moves no waypoint but makes earlier links stale.
 * Entry bookings are separate state, one car and its origin road per lane.
 */
#include "traffic/UrbixWaypointsContainer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficSystem.hpp"

namespace Urbix {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kRefreshInterval = 0.2f;  // s between two designer refreshes
}

Transform* UrbixWaypointsContainer::Waypoint(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return waypoints[static_cast<size_t>(i)].get();
}

// Lane 0 of a two-way road counts from the far end: with 5 waypoints its node 0 is waypoint 4 and
// its node 4 is waypoint 0. Its offset is negated too, which puts both lanes on the same hand of
// their own drivers.
Vector3 UrbixWaypointsContainer::Node(int side, int idx, float back) const {
  const int n = count();
  if (n == 0) return Vector3::zero();
  const int i = std::clamp(idx, 0, n - 1);
  if (!oneway) {
    const bool along = side == 1;
    const Transform* w = Waypoint(along ? i : n - 1 - i);
    if (!w) return Vector3::zero();
    const float sign = along ? 1.0f : -1.0f;
    Vector3 p = w->position() + w->right() * (sign * widthToUse);
    // The sign turns `back` against the driving direction: on lane 0, which drives against the
    // waypoint's forward, a `back` of 5 adds 5 m along forward, outside the entry.
    if (i == 0 && back != 0.0f) p = p - w->forward() * (sign * back);
    return p;
  }
  const Transform* w = Waypoint(rightHand == 0 ? i : n - 1 - i);
  if (!w) return Vector3::zero();
  if (!doubleLine) return w->position();
  return w->position() + w->right() * (side == 1 ? widthToUse : -widthToUse);
}

// Against the waypoint order both the index and the advance are mirrored: with 5 waypoints, lane 0
// of a two-way road, index 1 and 10 m start at waypoint 3 and go 10 m towards waypoint 2. Only the
// index is clamped; `mts` may run past the next waypoint.
Vector3 UrbixWaypointsContainer::AvanceNode(int side, int idx, float mts) const {
  const int n = count();
  if (n == 0) return Vector3::zero();
  const int i = std::clamp(idx, 0, n - 1);
  const float s = (side == 0 && doubleLine) ? -widthToUse : widthToUse;
  const bool against = (!oneway && side == 0) || (oneway && rightHand != 0);
  const Transform* w = Waypoint(against ? n - 1 - i : i);
  if (!w) return Vector3::zero();
  if (against) return w->position() - w->forward() * mts - w->right() * s;
  return w->position() + w->forward() * mts + w->right() * s;
}

// The heading comes from the two positions, not from the waypoints' rotations, which are averaged
// over their neighbours. The last node has no successor and repeats the last segment: against the
// order, with 5 waypoints, index 4 gives k = 0, clamped to 1, so it looks from waypoint 1 to
// waypoint 0.
Quaternion UrbixWaypointsContainer::NodeRotation(int side, int idx) const {
  const int n = count();
  if (n < 2) return Quaternion::identity();
  const bool along = (!oneway && side == 1) || (oneway && rightHand == 0);
  const Transform* from = nullptr;
  const Transform* to = nullptr;
  if (along) {
    const int i = std::clamp(idx, 0, n - 2);
    from = Waypoint(i);
    to = Waypoint(i + 1);
  } else {
    const int k = std::clamp(n - 1 - idx, 1, n - 1);
    from = Waypoint(k);
    to = Waypoint(k - 1);
  }
  if (!from || !to) return Quaternion::identity();
  const Vector3 direction = to->position() - from->position();
  return direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction) : Quaternion::identity();
}

const std::vector<engine::Ref<UrbixWaypointsContainer>>& UrbixWaypointsContainer::Exits(int side) const {
  return LaneOf(side) == 1 ? nextWay1 : nextWay0;
}

const std::vector<int>& UrbixWaypointsContainer::ExitSides(int side) const {
  return LaneOf(side) == 1 ? nextWaySide1 : nextWaySide0;
}

void UrbixWaypointsContainer::GetWaypoints() {
  std::vector<engine::Ref<Transform>> found;
  engine::VisitHierarchy(gameObject(), false, [&](engine::GameObject* go) {
    if (go != gameObject()) found.emplace_back(go->transform());
    return true;
  });
  waypoints.clear();
  // A lone waypoint gives no direction, so the list stays empty: after this call count() is either
  // 0 or at least 2.
  if (found.size() < 2) return;
  waypoints = std::move(found);
  const int n = count();
  for (int i = 0; i < n; ++i) {
    Transform* w = Waypoint(i);
    const Vector3 from = i == 0 ? w->position() : Waypoint(i - 1)->position();
    // The ends have one neighbour and use the single segment there; waypoint 1 of 3 faces along
    // the line from 0 to 2. Coinciding points keep their old rotation. These headings also set the
    // sideways lane offset, through right().
    const Vector3 to = i == 0 ? Waypoint(1)->position() : (i == n - 1 ? w->position() : Waypoint(i + 1)->position());
    const Vector3 direction = to - from;
    if (direction.sqrMagnitude() > 0.0f) w->set_rotation(Quaternion::LookRotation(direction));
  }
}

// The direct links must go as well as the exits, since LinkLane skips a lane that still has one.
// The sign of the offset belongs to `widthToUse`, so `width` is kept positive.
void UrbixWaypointsContainer::ResetWay() {
  nextWay0.clear();
  nextWay1.clear();
  nextWaySide0.clear();
  nextWaySide1.clear();
  directConnectSide = {};
  width = std::fabs(width);
}

bool UrbixWaypointsContainer::TestDoNotConnectTo(const UrbixWaypointsContainer* t) const {
  return std::any_of(doNotConnectTo.begin(), doNotConnectTo.end(),
                     [t](const engine::Ref<UrbixWaypointsContainer>& r) { return r.get() == t; });
}

// Links one lane's end. The close pass takes the first lane start under 3 m with the same flags as
// the lane's only exit; the general pass takes every lane start between 3 m and limitNodeDistance
// that is the near end of its road and not closer to this road's other lane.
void UrbixWaypointsContainer::LinkLane(int side, bool closeOnly) {
  // A lane joined by the close pass is finished: the general pass returns here and leaves its
  // single exit in place.
  if (directConnectSide[static_cast<size_t>(side)] || !wpData) return;
  auto& exits = side == 1 ? nextWay1 : nextWay0;
  auto& sides = side == 1 ? nextWaySide1 : nextWaySide0;
  const WpData& table = *wpData;
  const int n = count();
  const Vector3 end = Node(side, n - 1);
  if (!closeOnly) {
    exits.clear();
    sides.clear();
  }
  for (int i = 0; i < table.size(); ++i) {
    const size_t at = static_cast<size_t>(i);
    UrbixWaypointsContainer* road = table.tsParent[at].get();
    if (!table.tsActive[at] || !road || road == this) continue;
    // An exclusion listed on either road bars the link in both directions.
    if (TestDoNotConnectTo(road) || road->TestDoNotConnectTo(this)) continue;
    const float d = Vector3::Distance(end, table.tf01[at]);
    const int candidateSide = table.tsSide[at];
    if (closeOnly) {
      if (d >= kCloseLinkDistance || table.tsOneway[at] != oneway || table.tsOnewayDoubleLine[at] != doubleLine)
        continue;
      exits = {engine::Ref<UrbixWaypointsContainer>(road)};
      sides = {candidateSide};
      directConnectSide[static_cast<size_t>(side)] = road;
      // A single lane links only lane 1, so its slot 0 is free to record which road feeds its
      // entry. The general pass reads it and offers that start to no other lane.
      if (oneway) road->directConnectSide[0] = this;
      return;
    }
    if (d < kCloseLinkDistance || d >= limitNodeDistance) continue;
    const bool candidateOneway = table.tsOneway[at];
    if (candidateOneway && !table.tsOnewayDoubleLine[at] && (candidateSide != 1 || road->directConnectSide[0]))
      continue;
    // The candidate's opposite lane ends where this lane starts. If that lane already runs
    // straight into another road, this end is a plain joint and not a junction to turn into.
    if (!candidateOneway && road->directConnectSide[static_cast<size_t>(1 - candidateSide)]) continue;
    // Keeps the nearer end of a two-way road: with starts 12 m and 25 m away and a limit of 30 m,
    // the first stays and the second is dropped because 12 <= 25.
    if (!candidateOneway && Vector3::Distance(road->Node(1 - candidateSide, 0), end) <= d) continue;
    // The same test from this side: a start as near to the end of this road's other lane belongs
    // to the junction at that end.
    if (!oneway && Vector3::Distance(table.tf01[at], Node(1 - side, n - 1)) <= d) continue;
    exits.emplace_back(road);
    sides.push_back(candidateSide);
  }
}

void UrbixWaypointsContainer::NextWaysCloseOnly() {
  LinkLane(1, true);
  if (!singleLane()) LinkLane(0, true);
}

void UrbixWaypointsContainer::NextWays() {
  LinkLane(1, false);
  if (!singleLane()) LinkLane(0, false);
  InvertNodesDirection(rightHand);
  // Node ignores the offset on a single lane but AvanceNode applies it, so it must be zero to keep
  // those points on the centre line. It follows InvertNodesDirection, which sets it from `width`.
  if (singleLane()) widthToUse = 0.0f;
  // A two-way road is blocked as soon as one lane lacks an exit: three exits on lane 1 and none on
  // lane 0 still block it. A one-way road needs just one exit on either list.
  bloked = oneway ? (nextWay0.empty() && nextWay1.empty()) : (nextWay0.empty() || nextWay1.empty());
}

// True means `nodeCar` holds the entry after the call, so a holder may ask again without harm; its
// stored origin road then stays as first booked unless `force` is set.
bool UrbixWaypointsContainer::SetNodeZero(int side, Transform* nodeWay, Transform* nodeCar, bool force) {
  engine::Ref<Transform>& holder = Holder(side);
  if (!holder || force) {
    holder = nodeCar;
    HolderWay(side) = nodeWay;
  }
  return holder.get() == nodeCar;
}

// True means the entry is free afterwards. A car that is not the holder cannot release it without
// `force`.
bool UrbixWaypointsContainer::UnSetNodeZero(int side, Transform* carTransform, bool force) {
  engine::Ref<Transform>& holder = Holder(side);
  if (holder.get() == carTransform || force) {
    holder.reset();
    HolderWay(side).reset();
  }
  return !holder;
}

bool UrbixWaypointsContainer::BookNodeZero(TrafficCar& car) {
  const int side = car.sideAtual;
  Transform* self = car.transform();
  if (SetNodeZero(side, car.myOldWay.get(), self, false)) return true;
  Transform* holder = GetNodeZeroCar(side);
  TrafficCar* holderCar = holder ? holder->gameObject()->GetComponent<TrafficCar>() : nullptr;
  // A car that turns straight in takes the entry from one still waiting at its intermediate point.
  if (!car.nodeSteerCarefully && holderCar && holderCar->Get_avanceNode() && holder != car.behind.get())
    SetNodeZero(side, car.myOldWay.get(), self, true);
  if (GetNodeZeroCar(side) == self) return true;
  // Cars coming from the same lane follow each other in.
  holder = GetNodeZeroCar(side);
  holderCar = holder ? holder->gameObject()->GetComponent<TrafficCar>() : nullptr;
  // This grants passage without the booking: the slot still names the leading car, and a follower
  // from the same road and the same old lane may go in behind it.
  return GetNodeZeroWay(side) == car.myOldWay.get() && holderCar && holderCar->myOldSideAtual == car.myOldSideAtual;
}

Transform* UrbixWaypointsContainer::GetNodeZeroCar(int side) const {
  return (side == 0 ? nodeZeroCar0 : nodeZeroCar1).get();
}

Transform* UrbixWaypointsContainer::GetNodeZeroWay(int side) const {
  return (side == 0 ? nodeZeroWay0 : nodeZeroWay1).get();
}

// Reads the road from the holding car as it is now, whereas GetNodeZeroWay gives the one stored at
// booking. Null when the entry is free or its holder has no TrafficCar.
Transform* UrbixWaypointsContainer::GetNodeZeroOldWay(int side) const {
  Transform* holder = GetNodeZeroCar(side);
  TrafficCar* car = holder ? holder->gameObject()->GetComponent<TrafficCar>() : nullptr;
  return car ? car->myOldWay.get() : nullptr;
}

// Height is ignored. An offset of (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90 and (-1, 0, 0)
// gives -90.
float UrbixWaypointsContainer::GetAngulo180(Vector3 origin, Vector3 target) {
  const Vector3 d = target - origin;
  return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

// A width of 4 becomes 4 for hand 0 and -4 otherwise; taking the absolute value makes repeated
// calls harmless. Exits and lane starts are not recomputed here.
void UrbixWaypointsContainer::InvertNodesDirection(int hand_Right) {
  rightHand = hand_Right;
  widthToUse = hand_Right == 0 ? std::fabs(width) : -std::fabs(width);
}

void UrbixWaypointsContainer::RefreshAllWayPoints() {
  const float now = engine::Time::realtimeSinceStartup();
  if (_timer > 0.0f && now - _timer < kRefreshInterval) return;
  // Zero means no refresh yet, so a first call at time 0 stores a tiny positive value instead. The
  // stamp precedes the lookup, which limits the error below to the same rate. Each road has its
  // own timer.
  _timer = std::max(now, 1e-6f);
  if (!trafficSystem) trafficSystem = engine::FindObjectOfType<TrafficSystem>();
  if (!trafficSystem) {
    engine::Debug::LogError("The scene has no traffic system: add one to rebuild the roads' lanes");
    return;
  }
  trafficSystem->UpdateAllWayPoints();
}

// Only `width` changes here; the lanes move once InvertNodesDirection derives `widthToUse` from
// it.
void UrbixWaypointsContainerHelper::UpdateWaypointRoadWidth() {
  for (const auto& child : gameObject()->children())
    for (const auto& grandchild : child->children())
      if (auto* road = grandchild->GetComponent<UrbixWaypointsContainer>()) road->width = roadWidth;
}

namespace {
void CheckLists(engine::GameObject* root, bool cut) {
  for (UrbixWaypointsContainer* road : root->GetComponentsInChildren<UrbixWaypointsContainer>(true)) {
    const bool differs = road->nextWay0.size() != road->nextWaySide0.size() ||
                         road->nextWay1.size() != road->nextWaySide1.size();
    if (!differs) continue;
    engine::Debug::LogError("waypointsContainer: " + road->name() + " Empty");
    if (!cut) continue;
    // Entry i of a side list belongs to exit i, so sides beyond the last exit have no road: 2
    // exits with 3 sides leaves 2 sides.
    road->nextWaySide0.resize(std::min(road->nextWay0.size(), road->nextWaySide0.size()));
    road->nextWaySide1.resize(std::min(road->nextWay1.size(), road->nextWaySide1.size()));
  }
}
}  // namespace

void UrbixWaypointsContainerHelper::CheckNullWaypoints() { CheckLists(gameObject(), false); }

void UrbixWaypointsContainerHelper::RemoveDiffenceIndexs() { CheckLists(gameObject(), true); }

}  // namespace Urbix
