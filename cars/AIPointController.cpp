/*
 * Tracks a car's place on a route as one running distance, from which the target point, the
 * look-ahead point and the lap count are derived. SetupPoint seeds that distance and the reset
 * place from the nearest route point; after Run, each physics step advances the distance in
 * UpdatePoints, which ends by refreshing the measurements in Measure. A reset searches back from
 * the stored reset place, moves the car, sets the running distance to match and then stops the
 * car.
 */
#include "cars/AIPointController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

using engine::Vector3;

namespace {

constexpr float kKmhPerMs = 3.6f;

// Degrees above the horizontal.
float Pitch(Vector3 direction) {
  const Vector3 d = direction.normalized();
  // Rounding can leave a unit vector's y just outside -1 to 1, where asin gives NaN, hence the
  // clamp. A direction of (0, 1, 1) gives 45 degrees.
  return std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

}  // namespace

// ---- properties ----

void AIPointController::set_order(int value) {
  _order = value;
  // Both fields start at -1, so the first Init raises no event; an Init after order 3 does raise
  // one, with -1.
  if (_order == _lastOrder) return;
  _lastOrder = _order;
  OnOrderChanged.Invoke(_order);
}

void AIPointController::set_rightWay(bool value) {
  if (_rightWay == value) return;
  _rightWay = value;
  OnRightWayChanged.Invoke(value);
}

void AIPointController::set_lapCount(int value) {
  // The count starts at -1, so the first tracking step on lap 0 already raises the event.
  if (_lapCount == value) return;
  _lapCount = value;
  OnLapCountChanged.Invoke(value);
}

void AIPointController::set_checkPointIndex(int value) {
  if (_checkPointIndex == value) return;
  _checkPointIndex = value;
  engine::Debug::Log("CheckPoint: " + std::to_string(value));
}

PlayerControllerBase* AIPointController::controller() {
  if (!controllerBase) controllerBase = GetComponent<PlayerControllerBase>();
  return controllerBase.get();
}

vehicle::CarController* AIPointController::car() {
  PlayerControllerBase* driver = controller();
  vehicle::CarController* found = driver ? driver->carController.get() : nullptr;
  // Without a driver, or with one that has no car set, the car controller on this object is used.
  return found ? found : GetComponent<vehicle::CarController>();
}

// ---- running ----

void AIPointController::Start() { Init(); }

void AIPointController::Init() {
  tf = transform();
  set_order(-1);
}

// May be called before SetupPoint: the tracking steps do nothing until there is a route.
void AIPointController::Run() {
  if (!container) Init();
  // Tracing is what makes the tracker follow the car; running without it would never move.
  isTrace = true;
  isRun = true;
}

// Leaves isRun set, yet FixedUpdate needs both flags, so tracking halts until Run. The measured
// distances and angles keep their last values.
void AIPointController::StopTrace() {
  isTrace = false;
  targetPoint = currentPoint;
  turnPredictionPoint = currentPoint;
}

void AIPointController::Stop() {
  isRun = false;
  StopTrace();
}

void AIPointController::FixedUpdate() {
  if (!isRun || !isTrace) return;
  const PlayerControllerBase* driver = controller();
  // Tracking pauses while the driver teleports, so places passed through on the way do not count
  // as driving.
  if (driver && driver->teleportProcess) return;
  UpdatePoints(engine::Time::deltaTime(), false);
}

void AIPointController::SetupPoint(WayPointContainer* route) {
  container = route;
  UpdateClosestPoint();
}

void AIPointController::UpdateClosestPoint() {
  WayPointContainer* route = container.get();
  if (!route || !route->hasRoute()) return;
  if (!tf) tf = transform();
  currentPoint = route->GetClosestPoint(tf->position(), currentDistance);
  targetPoint = currentPoint;
  turnPredictionPoint = currentPoint;
  // Recorded here and not in the regular tracking step, so later resets start from this place
  // however far the car has driven since.
  teleportDistance = currentDistance;
  UpdatePoints(engine::Time::deltaTime(), true);
}

// Elapsed time plays no part: progress comes from the car's position alone. The points must be set
// before Measure runs, as it reads all three.
void AIPointController::UpdatePoints(float /*deltaTime*/, bool forceNew) {
  WayPointContainer* route = container.get();
  if (!route || !route->hasRoute()) return;
  if (!tf) tf = transform();
  const Vector3 position = tf->position();

  float nearest = 0.0f;
  currentPoint = route->GetClosestPoint(position, nearest);
  // An open route has no start line to wrap across, so the nearest distance is taken as it is. A
  // forced update does the same on a loop, which drops the laps held in the running distance.
  if (forceNew || !route->isLoopPath) {
    currentDistance = nearest;
  } else {
    // Follow on from the last place: the shorter way round the loop to the nearest point.
    const float length = route->length;
    // On a 1000 m loop at 1990, a nearest distance of 10 gives 10 - 990 = -980, corrected to +20,
    // so the car is at 2010 and on lap 2. Moving back again gives -20. A jump of more than half
    // the loop in one step is read as a shorter move the other way.
    float moved = nearest - (currentDistance - std::floor(currentDistance / length) * length);
    if (moved > 0.5f * length) moved -= length;
    if (moved < -0.5f * length) moved += length;
    currentDistance += moved;
  }
  // Anything within 90 degrees of the route's direction counts as the right way, exactly sideways
  // included.
  set_rightWay(Vector3::Dot(tf->forward(), currentPoint.direction) >= 0.0f);

  targetPoint = route->GetRoutePoint(currentDistance + offsetToTargetPoint, 0.0f);
  const vehicle::CarController* body = car();
  const engine::Rigidbody* rigid = body ? body->rigid() : nullptr;
  const float speedMs = rigid ? rigid->velocity().magnitude() : 0.0f;
  const float speedKmh = speedMs * kKmhPerMs;
  // With the defaults, 100 km/h is half of 200 and gives 0.175 s, about 4.9 m beyond the target
  // point. At a standstill the look-ahead point coincides with the target point.
  const float seconds =
      predictRatioBySpeedMin + engine::Mathf::Clamp01(speedKmh / predictDistanceBySpeedMax) *
                                   (predictRatioBySpeedMax - predictRatioBySpeedMin);
  const float ahead = currentDistance + offsetToTargetPoint;
  turnPredictionPoint = route->GetRoutePoint(ahead + speedMs * seconds, 0.0f);
  // A crest far above a fast car: look no further than the low-speed time.
  if (turnPredictionPoint.position.y - position.y > kHighPointRise && speedKmh > kHighPointSpeed)
    turnPredictionPoint = route->GetRoutePoint(ahead + speedMs * predictRatioBySpeedMin, 0.0f);

  // Rounds down rather than towards zero, so backing over the start from lap 0 gives lap -1.
  set_lapCount(static_cast<int>(std::floor(currentDistance / route->length)));
  Measure(position);
}

// Distances are straight lines that include height, while the angles ignore it.
void AIPointController::Measure(Vector3 position) {
  dirToCurrentPoint_ = currentPoint.position - position;
  dirToTargetPoint_ = targetPoint.position - position;
  dirToPredictPoint_ = turnPredictionPoint.position - position;
  distanceToCurrentPoint = dirToCurrentPoint_.magnitude();
  distaceToTarget = dirToTargetPoint_.magnitude();
  distaceToPredictTurn = dirToPredictPoint_.magnitude();
  angleToPredictTurnPoint = AngleToPoint(turnPredictionPoint.position);
  angleToTargetPoint = AngleToPoint(targetPoint.position);
  angleToPredictTurnDirection = AngleToDirection(turnPredictionPoint.direction);
  angleToTargetDirection = AngleToDirection(targetPoint.direction);
  angleToCurrentDirection = AngleToDirection(currentPoint.direction);
}

float AIPointController::AngleToPoint(Vector3 point) const {
  const engine::Transform* own = tf ? tf.get() : transform();
  return AngleToDirection(point - own->position());
}

float AIPointController::AngleToDirection(Vector3 direction) const {
  const engine::Transform* own = tf ? tf.get() : transform();
  const Vector3 up = own->up();
  // Flattening both vectors on the car's own up axis leaves only the turn left or right: for a
  // level car, a point straight ahead but uphill gives 0.
  return Vector3::Angle(Vector3::ProjectOnPlane(own->forward(), up), Vector3::ProjectOnPlane(direction, up));
}

void AIPointController::FixObjectToPath(float ratio) {
  WayPointContainer* route = container.get();
  vehicle::CarController* body = car();
  if (!route || !route->hasRoute() || !body || body->speed() < kFixSpeed) return;
  if (!tf) tf = transform();
  // The pivot is midway between the route points at the car and at the target offset. With the
  // nose at 5 degrees and the route at 2, the turn is 3 degrees, nose down.
  const Vector3 pivot =
      (route->GetRoutePoint(currentDistance, 0.0f).position +
       route->GetRoutePoint(currentDistance + offsetToTargetPoint, 0.0f).position) * 0.5f;
  // A positive turn about the right axis lowers the nose.
  tf->RotateAround(pivot, tf->right(), Pitch(tf->forward()) - Pitch(currentPoint.direction));
  const engine::Collider* shape = body->GetComponentInChildren<engine::Collider>();
  if (shape) tf->set_position(tf->position() + tf->up() * shape->bounds().extents.y);
  // Taken after the pitch, so the heading is flattened on the car's new up axis. A car pointing 10
  // degrees or more away keeps its heading instead of being swung round.
  const Vector3 routeHeading = Vector3::ProjectOnPlane(currentPoint.direction, tf->up());
  if (AngleToDirection(routeHeading) < kFixHeading)
    tf->set_rotation(engine::Quaternion::LookRotation(Vector3::Lerp(tf->forward(), routeHeading.normalized(), ratio),
                                                      tf->up()));
}

// ---- resets ----

void AIPointController::TeleportClosestPoint() {
  if (!telepointCheckPoint) TeleportToPathPoint();
}

bool AIPointController::OnRoad(const RoutePoint& point) const {
  // The probes lie at the route point and 0.5 m to either side; a single miss rejects the place,
  // so the car is not put on the road's edge.
  const Vector3 side = point.right().normalized() * kProbeSide;
  for (const Vector3 origin : {point.position, point.position + side, point.position - side})
    if (!engine::Physics::Raycast(origin, Vector3::down(), kProbeLength, roadLayer)) return false;
  return true;
}

void AIPointController::TeleportToPathPoint() {
  WayPointContainer* route = container.get();
  if (!route || !route->hasRoute()) return;
  if (!tf) tf = transform();
  // One route length back at most: a loop would otherwise be searched for ever when no road is
  // found, and a track would repeat its first point.
  const int tries = static_cast<int>(std::ceil(route->length / kResetStep)) + 1;
  // A 1000 m route gives 251 tries, the last one 1000 m behind the reset place.
  for (int i = 0; i < tries; ++i) {
    const float distance = teleportDistance - kResetStep * static_cast<float>(i);
    // An open route has nothing before its start, so the search ends there; on a loop it carries
    // on back across the start.
    if (!route->isLoopPath && distance < 0.0f) break;
    const RoutePoint place = route->GetRoutePoint(distance, 0.0f);
    if (!OnRoad(place)) continue;
    tf->SetPositionAndRotation(place.position + Vector3::up() * kResetLift,
                               engine::Quaternion::LookRotation(place.direction, Vector3::up()));
    currentPoint = place;
    // The next tracking step follows on from this distance; with the old one it would take the
    // jump for driving.
    currentDistance = distance;
    ResetCar();
    OnTeleport.Invoke();
    return;
  }
  engine::Debug::LogWarning("AIPointController: no road along the route behind \"" + gameObject()->name() +
                            "\"; the car stays where it is");
}

void AIPointController::ResetWheelMotorTorque() {
  vehicle::CarController* body = car();
  if (!body) return;
  // Clears at most the first four wheels, and skips those without a collider.
  for (std::size_t i = 0; i < body->wheels.size() && i < 4; ++i)
    if (vehicle::WheelCollider* wheel = body->wheels[i].wheelCollider.get()) wheel->motorTorque = 0.0f;
}

void AIPointController::ResetCar() {
  vehicle::CarController* body = car();
  engine::Rigidbody* rigid = body ? body->rigid() : nullptr;
  // Without a rigid body nothing is reset, not even the speed or the motor torque.
  if (!rigid) return;
  rigid->set_inertiaTensorRotation(engine::Quaternion::identity());
  rigid->set_angularVelocity(Vector3::zero());
  rigid->set_velocity(Vector3::zero());
  // The controller's own speed value is cleared along with the body's velocity, as FixObjectToPath
  // reads that value.
  body->set_speed(0.0f);
  ResetWheelMotorTorque();
}
