/*
 * Projects a car onto a route as a distance along it, and derives the points to steer by from that
 * distance. Init finds the nearest point and starts the run; each Update then goes through Step,
 * which may redraw the lane offset, lets Advance shift the distance forward or back, and measures
 * the gaps to the resulting points. Checkpoints and laps are counted separately from this
 * distance, by CollectCheckpoint.
 */
#include "cars/PathStatistics.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

using engine::Vector3;

void PathStatistics::Awake() {
  tf = transform();
  rb = GetComponent<engine::Rigidbody>();
}

void PathStatistics::DrawLaneOffset() {
  offsetFollow_ = static_cast<float>(engine::Random::Range(-offsetFollowPath, offsetFollowPath + 1));
}

void PathStatistics::Init(WayPointContainer* wayPoint) {
  // Such a route is turned away here because MoveTo divides by the route's length.
  if (wayPoint && !wayPoint->hasRoute()) {
    engine::Debug::LogError("PathStatistics: route \"" + wayPoint->name() +
                            "\" has fewer than two points or no length; not tracking it");
    wayPoint = nullptr;
  }
  if (wayPoint) {
    pointContainer_ = wayPoint;
    currentPoint_ = wayPoint->GetClosestPoint(transform()->position(), currentDistance_);
  }
  // Runs after pointContainer_ is assigned, since set_run(true) holds only with a container; with
  // no route it also drops the one from an earlier Init.
  set_run(wayPoint != nullptr);
  lap_ = 0;
  DrawLaneOffset();
  timeToChangeOffset_ = engine::Random::Range(timeToChangeOffsetFollowPath, 2.0f * timeToChangeOffsetFollowPath);
  // The look-ahead point stands from the start: a car that cannot move forward (nose against a
  // wall) would otherwise steer at a stale point until it first passed its current one.
  if (wayPoint) targetPoint_ = wayPoint->GetRoutePoint(currentDistance_ + targetTrackDistance, offsetFollow_);
}

void PathStatistics::set_run(bool on) {
  _run = on && pointContainer_;
  if (!on) pointContainer_.reset();
}

bool PathStatistics::CollectCheckpoint(RouteCheckpoint* checkpoint) {
  if (!_run || !checkpoint) return false;
  const RouteCheckpoint* last = currentCheckpoint_.get();
  const RouteCheckpoint* expected = last ? last->nextCheckpoint() : nullptr;
  // With nothing taken yet only index 0 counts; after that only the index of the last one's
  // successor. If the last was 2 and its next is 3, touching 4 is refused and changes nothing.
  const bool inOrder = last ? expected && expected->checkpointIndex() == checkpoint->checkpointIndex()
                            : checkpoint->checkpointIndex() == 0;
  if (!inOrder) return false;
  currentCheckpoint_ = checkpoint;
  if (checkpoint->isEnd()) {
    ++lap_;
    // Forgetting the end checkpoint makes index 0 the expected one again for the next lap.
    currentCheckpoint_.reset();
  }
  return true;
}

void PathStatistics::Update() {
  if (_run) Step(engine::Time::deltaTime());
}

void PathStatistics::Step(float deltaTime) {
  WayPointContainer* route = pointContainer_.get();
  if (!_run || !route) {
    _run = false;
    return;
  }
  timeToChangeOffset_ -= deltaTime;
  if (timeToChangeOffset_ <= 0.0f) {
    // With the default of 5, the next change is 5 to 10 seconds away.
    timeToChangeOffset_ = engine::Random::Range(timeToChangeOffsetFollowPath, 2.0f * timeToChangeOffsetFollowPath);
    DrawLaneOffset();
  }
  const engine::Transform* car = tf ? tf.get() : transform();
  const Vector3 position = car->position();
  Advance(*route, position, deltaTime);
  // Measured after Advance, so the distances belong to the points as they stand at the end of this
  // step.
  distanceToCurrent_ = (currentPoint_.position - position).magnitude();
  dirToTargetPoint_ = targetPoint_.position - position;
  distanceToTarget_ = dirToTargetPoint_.magnitude();
}

void PathStatistics::MoveTo(WayPointContainer& route, float distance) {
  currentDistance_ = distance;
  currentPoint_ = route.GetRoutePoint(currentDistance_, offsetFollow_);
  pathProcess_ = currentDistance_ / route.length;
}

void PathStatistics::Advance(WayPointContainer& route, Vector3 position, float deltaTime) {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  const Vector3 velocity = rb ? rb->velocity() : Vector3::zero();
  const Vector3 forward = tf ? tf->forward() : transform()->forward();

  dirToCurrentPoint_ = currentPoint_.position - position;
  vericalAxis = Vector3::Dot(dirToCurrentPoint_.normalized(), currentPoint_.direction.normalized());
  if (dirToCurrentPoint_.magnitude() == 0.0f) dirToCurrentPoint_ = forward;

  bool moved = false;
  if (vericalAxis < 0.0f) {
    // The current point fell behind: step it forward until it is ahead again. An open track ends
    // at its last point; a loop gives up after one lap (a car far off the route).
    const float stride = std::max(velocity.magnitude() * deltaTime, 0.5f);
    // The distance is not wrapped on a loop: at 390 on a 400 m loop with a stride of 0.5, end is
    // 790.5, and a distance of 450 gives a pathProcess_ of 1.125. The stride's floor of 0.5 lets
    // the search progress even when the car stands still.
    const float end = route.isLoopPath ? currentDistance_ + route.length + stride : route.length;
    do {
      MoveTo(route, std::min(currentDistance_ + stride, end));
      dirToCurrentPoint_ = currentPoint_.position - position;
      vericalAxis = Vector3::Dot(dirToCurrentPoint_, currentPoint_.direction);
    } while (vericalAxis < 0.0f && currentDistance_ < end);
    moved = true;
  } else if (Vector3::Dot(forward, dirToCurrentPoint_.normalized()) < -0.5f && currentDistance_ > 0.0f) {
    // The sign is flipped, so a point ahead along the route reads negative. Together with a car
    // facing against the route's direction, that means it is driving the wrong way.
    vericalAxis = -Vector3::Dot(dirToCurrentPoint_, currentPoint_.direction);
    if (vericalAxis < 0.0f && Vector3::Dot(forward, currentPoint_.direction) < 0.0f) {
      rightWay_ = false;
      // At distance 50 with a gap of 8 the progress falls back to 46, and it cannot go below the
      // route's start.
      MoveTo(route, std::max(currentDistance_ - 0.5f * dirToCurrentPoint_.magnitude(), 0.0f));
      moved = true;
    }
  } else {
    rightWay_ = true;
  }
  // At distance 0 the target is rebuilt on every step even without movement, so a new lane offset
  // takes effect there at once; elsewhere it waits for the next move.
  if (moved || currentDistance_ == 0.0f)
    targetPoint_ = route.GetRoutePoint(currentDistance_ + targetTrackDistance, offsetFollow_);
}
