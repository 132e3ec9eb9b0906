#pragma once
// A car's progress along its route: how far it has come (currentDistance, pathProcess), the route
// point level with it (currentPoint), a look-ahead target point `targetTrackDistance` further on
// with a sideways lane offset that changes every few seconds, whether it drives the right way, the
// checkpoint it took last and its laps. Computer drivers steer at the target point; the driver
// component, the race order and the checkpoints read the rest.
//
// The progress only moves forward while the car keeps the current point behind it, and moves back
// (by half the gap per frame) while the car drives against the route. On an open track it stops at
// the end.
#include "cars/RouteCheckpoint.hpp"
#include "cars/WayPointContainer.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody;
}

class PathStatistics : public engine::MonoBehaviour {
 public:
  using RoutePoint = WayPointContainer::RoutePoint;

  float targetTrackDistance = 20.0f;  // look-ahead, m
  int offsetFollowPath = 3;           // largest lane offset either side, m
  float timeToChangeOffsetFollowPath = 5.0f;  // shortest time between lane changes, s

  // Starts tracking on the route from the point nearest the car. A missing or unusable route
  // (fewer than two points or no length) leaves tracking off.
  void Init(WayPointContainer* wayPoint);
  bool run() const { return _run; }
  // True stays true only with a route; false forgets the route.
  void set_run(bool on);
  void Stop() { set_run(false); }
  // Takes the checkpoint when it is the next in order; the end checkpoint completes a lap.
  bool CollectCheckpoint(RouteCheckpoint* checkpoint);

  WayPointContainer* pointContainer() const { return pointContainer_.get(); }
  const RoutePoint& targetPoint() const { return targetPoint_; }
  const RoutePoint& currentPoint() const { return currentPoint_; }
  float currentDistance() const { return currentDistance_; }
  float pathProcess() const { return pathProcess_; }
  float offsetFollow() const { return offsetFollow_; }
  float timeToChangeOffset() const { return timeToChangeOffset_; }
  bool rightWay() const { return rightWay_; }
  float distanceToTarget() const { return distanceToTarget_; }
  float distanceToCurrent() const { return distanceToCurrent_; }
  engine::Vector3 dirToCurrentPoint() const { return dirToCurrentPoint_; }
  engine::Vector3 dirToTargetPoint() const { return dirToTargetPoint_; }
  RouteCheckpoint* currentCheckpoint() const { return currentCheckpoint_.get(); }
  int lap() const { return lap_; }

  void Awake() override;
  void Update() override;
  // One progress step of `deltaTime` seconds (the frame's work; tests call it directly).
  void Step(float deltaTime);

 private:
  void Advance(WayPointContainer& route, engine::Vector3 carPosition, float deltaTime);
  void MoveTo(WayPointContainer& route, float distance);
  void DrawLaneOffset();

  engine::Ref<WayPointContainer> pointContainer_;
  RoutePoint targetPoint_;
  RoutePoint currentPoint_;
  float currentDistance_ = 0.0f;
  float offsetFollow_ = 0.0f;
  float timeToChangeOffset_ = 0.0f;
  bool _run = false;
  float pathProcess_ = 0.0f;
  float vericalAxis = 0.0f;
  engine::Ref<engine::Transform> tf;
  engine::Ref<engine::Rigidbody> rb;
  bool rightWay_ = false;
  float distanceToTarget_ = 0.0f;
  float distanceToCurrent_ = 0.0f;
  engine::Vector3 dirToCurrentPoint_;
  engine::Vector3 dirToTargetPoint_;
  engine::Ref<RouteCheckpoint> currentCheckpoint_;
  int lap_ = 0;
};
