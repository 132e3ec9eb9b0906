#pragma once
// An older route tracker for a car on a WayPointContainer route, kept as a development tool: no game
// code runs it, designers may bind its operations. Every physics step while it runs and traces it
// follows the car along the route (current point, a target point `offsetToTargetPoint` metres on and
// a look-ahead point further on by a speed-dependent time), counts laps, tells whether the car faces
// the right way, and measures the distances and flat angles from the car to those points. It can put
// the car back on the road at the last place it was reset to, stepping back along the route.
//
// The current point is the route point nearest the car, followed continuously so that its route
// distance keeps growing lap after lap (and falls when the car goes back over the start).
//
// It sits on the car's root object, beside the driver component and the car controller.
#include "cars/PlayerControllerBase.hpp"
#include "cars/WayPointContainer.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

namespace vehicle {
class CarController;
}

class AIPointController : public engine::MonoBehaviour {
 public:
  using RoutePoint = WayPointContainer::RoutePoint;

  static constexpr float kResetStep = 4.0f;       // m between the places the reset tries
  static constexpr float kProbeLength = 2.0f;     // m of each downward road probe
  static constexpr float kProbeSide = 0.5f;       // m of the side probes from the route point
  static constexpr float kResetLift = 1.0f;       // m above the road the car is put
  static constexpr float kHighPointRise = 4.0f;   // m above the car at which the look-ahead is pulled back
  static constexpr float kHighPointSpeed = 100.0f;  // km/h above which it is
  static constexpr float kFixSpeed = 100.0f;      // km/h from which FixObjectToPath acts
  static constexpr float kFixHeading = 10.0f;     // degrees below which it turns the heading

  // ---- designer data ----
  engine::EventSlot<int> OnOrderChanged;
  engine::EventSlot<bool> OnRightWayChanged;
  engine::EventSlot<int> OnLapCountChanged;
  engine::Ref<WayPointContainer> container;
  engine::Ref<PlayerControllerBase> controllerBase;
  float offsetToTargetPoint = 10.0f;       // m
  float predictRatioBySpeedMin = 0.15f;    // s of look-ahead at low speed
  float predictRatioBySpeedMax = 0.2f;     // s of look-ahead at full speed
  float predictDistanceBySpeedMax = 200.0f;  // km/h at which the full look-ahead applies
  int roadLayer = 0;                       // layer mask of what counts as road for the reset
  bool telepointCheckPoint = true;         // resets go to the last checkpoint rather than the road
  engine::Event<> OnTeleport;              // after a reset to the road

  // ---- live state ----
  RoutePoint currentPoint;
  RoutePoint targetPoint;
  RoutePoint turnPredictionPoint;
  float teleportDistance = 0.0f;  // route distance of the last reset place, m
  float currentDistance = 0.0f;   // route distance of the car, m; grows by a length per lap
  float distanceToCurrentPoint = 0.0f;
  float distaceToTarget = 0.0f;
  float distaceToPredictTurn = 0.0f;
  float angleToPredictTurnPoint = 0.0f;  // degrees, 0 to 180
  float angleToTargetPoint = 0.0f;
  float angleToPredictTurnDirection = 0.0f;
  float angleToTargetDirection = 0.0f;
  float angleToCurrentDirection = 0.0f;
  bool isRun = false;
  bool isTrace = false;

  // ---- properties; setters raise their events only on a change ----
  int order() const { return _order; }
  void set_order(int value);
  bool rightWay() const { return _rightWay; }
  void set_rightWay(bool value);
  int lapCount() const { return _lapCount; }
  void set_lapCount(int value);
  int checkPointIndex() const { return _checkPointIndex; }
  // Logs "CheckPoint: <index>" on a change.
  void set_checkPointIndex(int value);
  // The driver component, found on the object when unset.
  PlayerControllerBase* controller();
  engine::Vector3 dirToPredictPoint() const { return dirToPredictPoint_; }
  engine::Vector3 dirToCurrentPoint() const { return dirToCurrentPoint_; }
  engine::Vector3 dirToTargetPoint() const { return dirToTargetPoint_; }

  // ---- operations ----
  void Init();
  // Starts tracking and tracing (Init first when no route is set).
  void Run();
  // Stops tracking and tracing; the target and look-ahead points fall back to the current one.
  void Stop();
  void StopTrace();
  void SetupPoint(WayPointContainer* route);
  // Takes the route point nearest the car as the current, target and look-ahead point and as the
  // reset place, then measures.
  void UpdateClosestPoint();
  // One tracking step; `forceNew` takes the nearest route point afresh instead of following on.
  void UpdatePoints(float deltaTime, bool forceNew);
  // Unsigned angle in degrees between the car's forward axis and the way to a point (or a
  // direction), both flattened to the car's horizontal plane.
  float AngleToPoint(engine::Vector3 point) const;
  float AngleToDirection(engine::Vector3 direction) const;
  // At 100 km/h or more: pitches the car to the route's slope about the route under it, lifts it by
  // its body's half height, and turns its heading `ratio` of the way to the route's when it is
  // within 10 degrees.
  void FixObjectToPath(float ratio);
  // A reset to the road, unless resets go to checkpoints.
  void TeleportClosestPoint();
  // Steps back from the reset place 4 m at a time, at most one route length, to the first place
  // where all three probes find road; puts the car there, 1 m up, upright along the route. Nothing
  // when no such place is found.
  void TeleportToPathPoint();
  // Stops the car dead: velocities, speed and motor torque 0.
  void ResetCar();
  void ResetWheelMotorTorque();

  void Start() override;
  void FixedUpdate() override;

 private:
  vehicle::CarController* car();
  bool OnRoad(const RoutePoint& point) const;
  void Measure(engine::Vector3 position);

  int _order = -1;
  int _lastOrder = -1;
  bool _rightWay = false;
  int _lapCount = -1;
  int _checkPointIndex = 0;
  engine::Ref<engine::Transform> tf;
  engine::Vector3 dirToPredictPoint_;
  engine::Vector3 dirToCurrentPoint_;
  engine::Vector3 dirToTargetPoint_;
};
