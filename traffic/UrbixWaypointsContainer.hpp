#pragma once
// A road of the city: an ordered chain of waypoint children along its centre line, a lane offset and
// a few flags. Every road has two lanes (sides 0 and 1, one per direction) or, one-way, one or two
// lanes in the same direction. Lane nodes are numbered in driving order from 0 (the lane's entry) to
// n - 1 (its end), n being the number of waypoints:
//
//   two-way  lane 1: waypoint i + right × widthToUse          (along the waypoint order)
//            lane 0: waypoint n-1-i - right × widthToUse      (against it)
//   one-way  waypoint i (rightHand 0) or n-1-i (otherwise); a double-line road shifts lane 1 by
//            + right × widthToUse and lane 0 by - right × widthToUse, a single lane lies on the centre.
//
// The traffic system links every lane end to the lane starts a car may enter next (exits) and marks a
// road `bloked` when a lane has none. Each lane's entry is a slot one car books while it crosses the
// junction into it, so that cars crossing each other's path wait.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "traffic/TrafficLaneTable.hpp"

namespace Urbix {

class TrafficCar;
class TrafficSystem;

class UrbixWaypointsContainer : public engine::MonoBehaviour {
 public:
  static constexpr float kCloseLinkDistance = 3.0f;  // m: a lane start this close continues the lane end

  engine::Ref<TrafficSystem> trafficSystem;  // found on demand by RefreshAllWayPoints
  bool oneway = false;
  bool doubleLine = false;  // a one-way road with two lanes
  float width = 4.0f;       // lane offset from the centre line, m
  std::vector<engine::Ref<UrbixWaypointsContainer>> doNotConnectTo;
  float limitNodeDistance = 30.0f;  // largest gap between a lane end and a linked lane start, m
  float widthToUse = 2.0f;          // signed lane offset in use
  std::vector<engine::Ref<engine::Transform>> waypoints;
  std::vector<engine::Ref<UrbixWaypointsContainer>> nextWay0, nextWay1;  // exits of lane 0 / lane 1
  std::vector<int> nextWaySide0, nextWaySide1;                          // lane taken on each exit
  int rightHand = 0;  // driving side of the scene, 0 right-hand traffic
  bool bloked = false;
  engine::Ref<engine::Transform> nodeZeroCar0, nodeZeroCar1;  // car holding the entry of lane 0 / 1
  engine::Ref<engine::Transform> nodeZeroWay0, nodeZeroWay1;  // road that car came from
  std::array<engine::Ref<UrbixWaypointsContainer>, 2> directConnectSide;  // per lane, the road it runs into
  std::shared_ptr<WpData> wpData;
  float _timer = 0.0f;

  bool singleLane() const { return oneway && !doubleLine; }
  int count() const { return static_cast<int>(waypoints.size()); }

  // ---- lane geometry ----
  // Lane node `idx` of `side`; `back` moves node 0 of a two-way road back from the entry (m). The
  // index is clamped; a road without waypoints gives the point zero.
  engine::Vector3 Node(int side, int idx, float back = 0.0f) const;
  // A point `mts` metres along the road from waypoint `idx` of the lane (the index is clamped).
  engine::Vector3 AvanceNode(int side, int idx, float mts) const;
  // Looking from lane node idx to idx + 1.
  engine::Quaternion NodeRotation(int side, int idx) const;
  // Number of waypoints - 1.
  int GetTotalNodes() const { return count() - 1; }
  // The exits of the lane a car on `side` follows (lane 1's for side 1 and for a single lane).
  const std::vector<engine::Ref<UrbixWaypointsContainer>>& Exits(int side) const;
  const std::vector<int>& ExitSides(int side) const;

  // ---- building the graph (the traffic system runs these once per scene) ----
  // Collects the active transforms below the road, in hierarchy order, and orients them: each faces
  // along the line from its predecessor to its successor.
  void GetWaypoints();
  void ResetWay();
  void NextWaysCloseOnly();
  void NextWays();
  bool TestDoNotConnectTo(const UrbixWaypointsContainer* t) const;

  // ---- entry bookings ----
  bool SetNodeZero(int side, engine::Transform* nodeWay, engine::Transform* nodeCar, bool force);
  bool UnSetNodeZero(int side, engine::Transform* carTransform, bool force);
  bool BookNodeZero(TrafficCar& car);
  engine::Transform* GetNodeZeroCar(int side) const;
  engine::Transform* GetNodeZeroWay(int side) const;
  engine::Transform* GetNodeZeroOldWay(int side) const;

  // ---- designer tools ----
  // Heading of `target` seen from `origin` along +Z, -180..180 degrees, positive to the right.
  static float GetAngulo180(engine::Vector3 origin, engine::Vector3 target);
  void InvertNodesDirection(int hand_Right);
  // At most once per 0.2 s: the scene's traffic system rebuilds every road's lanes.
  void RefreshAllWayPoints();

 private:
  // The lane lists the passes write: lane 1's for side 1 and for a single lane.
  int LaneOf(int side) const { return singleLane() ? 1 : side; }
  void LinkLane(int side, bool closeOnly);
  engine::Transform* Waypoint(int i) const;
  engine::Ref<engine::Transform>& Holder(int side) { return side == 0 ? nodeZeroCar0 : nodeZeroCar1; }
  engine::Ref<engine::Transform>& HolderWay(int side) { return side == 0 ? nodeZeroWay0 : nodeZeroWay1; }
};

// Attached to the parent of the road objects: designer tools over all the roads below it.
class UrbixWaypointsContainerHelper : public engine::MonoBehaviour {
 public:
  float roadWidth = 5.4f;

  // Every road on the grandchildren of this object gets `roadWidth` as its width.
  void UpdateWaypointRoadWidth();
  // Logs every road whose exit and side lists of a lane differ in length.
  void CheckNullWaypoints();
  // The same, and cuts the side list to the shorter length.
  void RemoveDiffenceIndexs();
};

}  // namespace Urbix
