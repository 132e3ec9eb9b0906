/*
 * Runs the driver at two rates: Update refreshes the top speed and puts the navigation agent back
 * on the front axle, while FixedUpdate casts rays, runs the goal, checks for being stuck and feeds
 * the car. The steps pass results through members, so their order counts. The stuck check needs
 * the parked_ flag that the goal has just set, and the reversingNow it decides changes the pedals
 * only in the next step's Navigate.
 */
#include "cars/CarBot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarInputs.hpp"

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Vector3;

namespace {

// Designer values the driver divides by: one of 0 or less falls back to its default.
void Refuse(float& value, float fallback, const char* name) {
  // Asking for "above 0" instead of rejecting "0 or less" also replaces a NaN.
  if (value > 0.0f) return;
  engine::Debug::LogError(std::string("CarBot: ") + name + " must be above 0; using " +
                          std::to_string(static_cast<int>(fallback)));
  value = fallback;
}

}  // namespace

void CarBot::Awake() {
  carController_ = GetComponent<vehicle::CarController>();
  tf = transform();
  pathStatistics_ = GetComponent<PathStatistics>();
  inputs_ = std::make_shared<vehicle::CarInputs>();

  engine::NavMeshAgent* agent = GetComponentInChildren<engine::NavMeshAgent>(true);
  if (!agent) agent = engine::GameObject::Create("Navigator", transform())->AddComponent<engine::NavMeshAgent>();
  // The component stays off until set_run(true), while its object is made active so that enabling
  // the component is enough.
  agent->set_enabled(false);
  agent->gameObject()->SetActive(true);
  agent->set_radius(1.0f);
  // A speed of 1 makes the desired velocity serve as a direction, which the steering scale in
  // Navigate relies on.
  agent->set_speed(1.0f);
  agent->set_angularSpeed(100000.0f);
  agent->set_acceleration(100000.0f);
  agent->set_height(1.0f);
  agent->set_avoidancePriority(0);
  // The car places it; it only steers.
  agent->set_updatePosition(false);
  agent->set_updateRotation(false);
  navigator_ = agent;
  PlaceNavigator();
}

void CarBot::Start() {
  Refuse(speedReduce, 50.0f, "speedReduce");
  Refuse(chaseSlowDownDistance, 5.0f, "chaseSlowDownDistance");
  if (vehicle::CarController* car = carController_.get()) car->canControl = true;
  // Start ends in the chase goal without a side offset, whatever behaviour was set before; a route
  // goal holds only when chosen after Start.
  SetBehaviorChaseTarget(target.get(), -1);
}

void CarBot::set_run(bool on) {
  _run = on;
  if (engine::NavMeshAgent* agent = navigator_.get()) agent->set_enabled(on);
  // A computer car runs and stops with its driver.
  PlayerControllerBase* driver = GetComponentInParent<PlayerControllerBase>();
  if (driver && driver->isBot())
    driver->set_state(on ? PlayerControllerBase::PlayerState::Run : PlayerControllerBase::PlayerState::Stop);
}

void CarBot::SetWayPoint(WayPointContainer* route) {
  wayPoint = route;
  if (PathStatistics* progress = pathStatistics_.get()) progress->Init(route);
}

void CarBot::SetBehaviorFollowPath(WayPointContainer* route) {
  SetWayPoint(route);
  behaviour = Behaviour::FlowPath;
}

void CarBot::SetBehaviorChaseTarget(engine::Transform* chased, int posIndex) {
  target = chased;
  _posIndex = posIndex;
  behaviour = Behaviour::ChaseTarget;
  if (chased && !targetCarController) targetCarController = chased->GetComponent<vehicle::CarController>();
}

void CarBot::SetBehaviorFollowForawrd(engine::Transform* followed) {
  target = followed;
  behaviour = Behaviour::FolowPlayer;
}

void CarBot::Stop() {
  steerInput = throttleInput = brakeInput = 0.0f;
  handbrakeInput = 1.0f;
}

float CarBot::GetPathLength(const engine::NavMeshPath& path) {
  if (path.status == engine::NavMeshPathStatus::PathInvalid || path.corners.size() < 2) return 0.0f;
  float sum = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i) sum += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return sum;
}

// Update and FixedUpdate both return early on this, which is why Navigate, CheckStuck and Feed use
// carController_ without a null test. Code that calls those steps directly needs a controller in
// place.
bool CarBot::Driving() const {
  const vehicle::CarController* car = carController_.get();
  return _run && car && car->canControl;
}

float CarBot::FrontAxleZ() const {
  const vehicle::CarController* car = carController_.get();
  // The first wheel stands for the front axle, so the list must begin with a front wheel; without
  // one the car's own origin is used.
  if (!car || car->wheels.empty()) return 0.0f;
  const vehicle::CarWheel& frontLeft = car->wheels[0];
  if (const engine::Transform* wheel = frontLeft.wheelTransform()) return wheel->localPosition().z;
  return 0.0f;
}

void CarBot::PlaceNavigator() {
  if (engine::NavMeshAgent* agent = navigator_.get())
    agent->transform()->set_localPosition(Vector3::forward() * FrontAxleZ());
}

void CarBot::Update() {
  if (!Driving()) return;
  if (!limitSpeed) {
    maxSpeed = carController_->maxspeed;
  } else if (behaviour == Behaviour::FlowPath) {
    // A limit of -1 or less leaves maxSpeed alone, so the previous limit stays in force. A limit
    // of 0 is a real one and shuts the throttle.
    if (const PathStatistics* progress = pathStatistics_.get())
      if (progress->currentPoint().speedLimit > -1.0f) maxSpeed = progress->currentPoint().speedLimit;
  }
  PlaceNavigator();
}

void CarBot::FixedUpdate() {
  if (!Driving()) return;
  const float dt = engine::Time::fixedDeltaTime();
  const float s = carController_->speed();
  if (useRaycasts) {
    // Between passes rayInput and ignoreWaypointNow keep their values, so an evasive steer lasts
    // until the next pass.
    if (raycastTimeLeft < 0.0f) {
      RayPass(s);
      raycastTimeLeft = rayCastInterval;
    } else {
      raycastTimeLeft -= dt;
    }
  }
  Navigate(s);
  CheckStuck(s, dt);
  Feed(dt);
}

void CarBot::RayPass(float s) {
  rayInput = 0.0f;
  // At 60 km/h and the default factor the rays reach 60 × 60 × 0.05 = 180 m.
  raycastLength = s * s * rayLengthBySpeed;
  const engine::Transform* car = tf.get();
  const Vector3 forward = car->forward();
  const Vector3 origin0 = car->position() + forward * FrontAxleZ() + Vector3{0.0f, 0.5f, 0.0f};
  bool anyHit = false;
  for (int i = 0; i < rayCount; ++i) {
    // Centres the fan on the car's heading: four rays 30 degrees apart point at -45, -15, 15 and
    // 45.
    const float angle = raycastAngle * static_cast<float>(i) - raycastAngle * static_cast<float>(rayCount - 1) * 0.5f;
    const float side = rayOffsetX * static_cast<float>(i) - rayOffsetX * static_cast<float>((rayCount - 1) / 2);
    const Vector3 origin = origin0 + car->right() * side;
    const Vector3 direction = engine::Quaternion::AngleAxis(angle, car->up()) * forward * raycastLength;
    if (!engine::Physics::Raycast(origin, direction, hit, raycastLength, obstacleLayers,
                                  engine::QueryTriggerInteraction::Ignore))
      continue;
    // The middle ray of an odd fan has no side to steer away from, so its hit adds nothing.
    if (angle == 0.0f) continue;
    // Rays to the right push the wheel left, the nearer the hit the harder.
    rayInput -= engine::Mathf::Sign(angle) * (1.0f - Clamp01(hit.distance / s));
    anyHit = true;
  }
  rayInput = Clamp(rayInput, -1.0f, 1.0f);
  // One hit on the right 15 m away at 60 km/h gives -(1 - 15 / 60) = -0.75, and the rays take over
  // the wheel. Equal hits on both sides cancel to 0 and leave the navigation steer in charge.
  ignoreWaypointNow = anyHit && std::fabs(rayInput) > 0.5f;
}

float CarBot::NavigatorPathLength() const {
  const engine::NavMeshAgent* agent = navigator_.get();
  return agent ? GetPathLength(agent->path()) : 0.0f;
}

void CarBot::SetDestination(Vector3 destination) {
  engine::NavMeshAgent* agent = navigator_.get();
  // Goals call this every step, even while the agent is disabled or off the mesh; the request is
  // then dropped.
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->SetDestination(destination);
}

void CarBot::Navigate(float s) {
  const engine::NavMeshAgent* agent = navigator_.get();
  const Vector3 desired = agent ? agent->desiredVelocity() : Vector3::zero();
  // A sideways share of 0.2 steers by 0.5; from 0.4 on the wheel is at full lock.
  const float n = Clamp(2.5f * tf->InverseTransformDirection(desired).x, -1.0f, 1.0f);
  // Cleared before the goal runs, because Park sets it again within the goal.
  parked_ = false;
  switch (behaviour) {
    case Behaviour::FolowPlayer: FollowTargets(n, s); break;
    case Behaviour::ChaseTarget: Chase(n, s); break;
    case Behaviour::FlowPath: FollowPath(n, s); break;
  }
  float steer = ignoreWaypointNow ? rayInput : n + rayInput;
  steerInput = Clamp(steer, -1.0f, 1.0f) * static_cast<float>(carController_->direction());
  // The goals may leave pedals out of range: FollowPath can ask for a brake of 7.5 at 10 km/h
  // above speedBreak.
  throttleInput = Clamp01(throttleInput);
  brakeInput = Clamp01(brakeInput);
  handbrakeInput = Clamp01(handbrakeInput);
  // Overrides whatever the pedals held. The full brake first slows the car; once direction() is no
  // longer 1, Feed hands it to the throttle and the car backs up.
  if (reversingNow) {
    throttleInput = 0.0f;
    brakeInput = 1.0f;
    handbrakeInput = 0.0f;
  } else if (brakeInput >= 0.5f && s < 5.0f) {
    // A stopped car holds on the handbrake.
    brakeInput = 0.0f;
    handbrakeInput = 1.0f;
  }
  vehicle::CarInputs& record = *inputs_;
  record.steerInput = steerInput;
  record.throttleInput = throttleInput;
  record.brakeInput = brakeInput;
  record.handbrakeInput = handbrakeInput;
  // The controller shares this record, so handing it over once is enough; later steps just write
  // into it.
  if (carController_->inputs() != inputs_) carController_->set_inputs(inputs_);
}

void CarBot::CheckStuck(float s, float deltaTime) {
  // A car without a goal stands on its handbrake; it is not stuck.
  if (parked_ || (behaviour == Behaviour::FolowPlayer &&
                  (followForward ? 1.0f + 4.0f * Clamp01(s / 50.0f) : followDistance) >
                      NavigatorPathLength())) {
    // With followForward, a remaining path under 1 m at rest, 3 m at 25 km/h or 5 m from 50 km/h
    // on counts as arrived; so does a missing path, whose length is 0.
    reversingNow = false;
    resetTime = 0.0f;
    return;
  }
  const engine::Rigidbody* body = carController_->rigid();
  const Vector3 local = tf->InverseTransformDirection(body ? body->velocity() : Vector3::zero());
  // Faster driving below 25 km/h pauses the count without clearing it, so several short stops can
  // add up to the 2 s.
  if (s <= 5.0f && local.z < 1.0f) resetTime += deltaTime;
  if (resetTime >= 2.0f) reversingNow = true;
  // Tested last, so that at 4 s the end of backing up wins over the line that starts it.
  if (resetTime >= 4.0f || s >= 25.0f) {
    reversingNow = false;
    resetTime = 0.0f;
  }
}

void CarBot::Feed(float deltaTime) {
  vehicle::CarController& car = *carController_;
  // A shift silences the pedals only; steering and handbrake still go through below.
  if (car.changingGear() || car.cutGas()) {
    car.set_throttleInput(0.0f);
    car.set_brakeInput(0.0f);
  } else if (car.direction() == 1) {
    car.set_throttleInput(Clamp01(throttleInput));
    car.set_brakeInput(Clamp01(brakeInput));
  } else {
    // In reverse the car's throttle drives backwards: what the driver means by braking.
    car.set_throttleInput(Clamp01(brakeInput));
    car.set_brakeInput(Clamp01(throttleInput));
  }
  // A 0.02 s step covers 0.4 of the remaining way: from 0 towards 1 the wheel goes to 0.4, then
  // 0.64.
  car.set_steerInput(smoothedSteer ? engine::Mathf::Lerp(car.steerInput(), steerInput, Clamp01(20.0f * deltaTime))
                                   : steerInput);
  car.set_handbrakeInput(handbrakeInput);
}
