#pragma once
// The computer driver of a car: it turns a goal (follow the race route, chase a target car, keep a
// distance behind a target) into the car controller's steering, throttle, brake and handbrake once
// per physics step. It sits on every car template and drives only while `run` and the controller's
// `canControl` are both on.
//
// Each physics step is a pipeline of small steps (CarBot.cpp; the goals in CarBotGoals.cpp):
//   perceive  every `rayCastInterval` a fan of `rayCount` rays ahead gives an evasive steer
//             (`rayInput`); a near obstacle makes the rays alone steer (`ignoreWaypointNow`);
//   aim       a hidden navigation agent rides at the front axle (placed there every frame) with the
//             goal's destination; its desired velocity, seen from the car, is the steer `n`;
//   speed     the goal's rules set throttle, brake and handbrake from the speed and `n`;
//   recover   held below 5 km/h for 2 s, the car backs up until 4 s have passed or it reaches 25 km/h;
//   feed      the inputs go to the controller's fields (swapped in reverse, nothing while it shifts)
//             and its input record.
#include <memory>
#include <vector>

#include "cars/PathStatistics.hpp"
#include "cars/WayPointContainer.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class NavMeshAgent;
class NavMeshPath;
}  // namespace engine

namespace vehicle {
class CarController;
struct CarInputs;
}  // namespace vehicle

class CarBot : public engine::MonoBehaviour {
 public:
  enum class Behaviour { FlowPath = 0, ChaseTarget = 1, FolowPlayer = 2 };

  Behaviour behaviour = Behaviour::FlowPath;
  engine::Ref<WayPointContainer> wayPoint;
  int routeLaps = 1;  // turns of the route driven before braking to a stand (a race's lap count)
  engine::Ref<engine::Transform> target;
  float followDistance = 0.0f;  // m kept behind the target in FolowPlayer; 0 or less: none
  bool followForward = true;
  bool limitSpeed = false;      // obey the route's speed limits
  float maxSpeed = 200.0f;      // km/h
  float speedReduce = 50.0f;    // km/h scale of the look-ahead test
  float speedBreak = 150.0f;    // km/h above which turning brakes
  bool chaseSlowDown = false;
  float slowDownSpeedOffset = 0.0f;   // km/h
  float chaseSlowDownDistance = 5.0f;  // m
  float offsetFollowPath = 0.0f;
  bool smoothedSteer = true;
  bool useRaycasts = false;
  float raycastAngle = 30.0f;  // degrees between neighbouring rays
  int obstacleLayers = ~0;
  int rayCount = 4;
  float rayCastInterval = 0.5f;   // s
  float rayOffsetX = 0.5f;        // m between ray origins
  float rayLengthBySpeed = 0.05f;  // ray length = speed² × this

  // ---- inputs of the last step, read-only for others ----
  float steerInput = 0.0f;
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float handbrakeInput = 0.0f;
  float rayInput = 0.0f;
  float raycastLength = 0.0f;
  bool ignoreWaypointNow = false;
  bool reversingNow = false;
  float resetTime = 0.0f;  // s counted as stuck
  float dotfoward = 0.0f;
  engine::Vector3 targetPosition;

  bool run() const { return _run; }
  // Also runs or stops the car's driver component when it is a computer car's.
  void set_run(bool on);
  void SetWayPoint(WayPointContainer* route);
  void SetBehaviorFollowPath(WayPointContainer* route);
  void SetBehaviorFollowPath() { behaviour = Behaviour::FlowPath; }
  // posIndex 1 aims 1.5 m to the target's right, 2 to its left, any other at the target.
  void SetBehaviorChaseTarget(engine::Transform* chased, int posIndex);
  void SetBehaviorFollowForawrd(engine::Transform* followed);
  // Inputs only: wheel straight, pedals off, handbrake on.
  void Stop();
  // Sum of the corner-to-corner distances; 0 without a valid path of two corners or more.
  static float GetPathLength(const engine::NavMeshPath& path);

  PathStatistics* pathStatistics() const { return pathStatistics_.get(); }
  vehicle::CarController* carController() const { return carController_.get(); }
  engine::NavMeshAgent* navigator() const { return navigator_.get(); }
  const std::shared_ptr<vehicle::CarInputs>& inputs() const { return inputs_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // ---- the steps of one physics step (public so tests can run them on a car at rest) ----
  // s: the controller's speed, km/h.
  void RayPass(float s);
  // n: the navigation steer; the goal sets the destination and, unless reversing, the pedals.
  void FollowPath(float n, float s);
  void Chase(float n, float s);
  void FollowTargets(float n, float s);
  void CheckStuck(float s, float deltaTime);
  void Feed(float deltaTime);

 private:
  bool Driving() const;
  float FrontAxleZ() const;
  void PlaceNavigator();
  void SetDestination(engine::Vector3 destination);
  void Navigate(float s);
  // The goal has nothing to drive to: the car stands on its handbrake.
  void Park();
  float NavigatorPathLength() const;
  // Full throttle up to 90 % of maxSpeed, none at or above it (nor under a limit of 0).
  float ThrottleBelowTop(float s) const;

  engine::Ref<vehicle::CarController> carController_;
  engine::Ref<vehicle::CarController> targetCarController;
  engine::Ref<PathStatistics> pathStatistics_;
  engine::Ref<engine::NavMeshAgent> navigator_;
  engine::Ref<engine::Transform> tf;
  std::shared_ptr<vehicle::CarInputs> inputs_;
  bool _run = false;
  int _posIndex = -1;
  bool parked_ = false;  // this step's goal had nothing to drive to
  float raycastTimeLeft = 0.0f;
  engine::RaycastHit hit;
};
