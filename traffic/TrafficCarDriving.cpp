// How a traffic car drives its lanes, late in every frame:
//   signals   the turn signals blink while a turn is announced;
//   node      within 5 m of its lane node the car aims at the next one; at a road's end it picks an
//             exit, and a turn across the oncoming lanes ("careful turn") first steers through a
//             point 7 m past the lane's end and holds the junction's bookings;
//   steer     toward the node (or that intermediate point), up to maxSteerAngle;
//   look      every 8th frame: the entry booking of the road it turns into and three forward rays
//             (red lights' "Stop" objects, cars, the player) set the brake and the car's status;
//   wheels    the front wheels drive below the speed limit; any brake takes the drive away.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "services/SoundManager.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"
#include "vehicle/WheelCollider.hpp"

namespace Urbix {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Turns a lane position into wheel torques once per frame, with MoveCar setting the order.
// VerificaPoints advances the node or the road using the distance measured a frame earlier, then
// the target and steering are computed, and every eighth frame EighthFrameChecks renews bookings
// and rays. Between those checks the result lives on in status, behind, brake2 (the booking brake)
// and _brake (the final one), which ApplyWheels consumes last. A booking on a road's node 0 is
// taken while currentNode is 0 and released when that node is passed, so both ends must stay
// paired.
constexpr float kNodeReachedDistance = 5.0f;  // m
constexpr float kAvanceNodeReached = 4.0f;    // m from the intermediate point of a careful turn
constexpr float kCarefulBack = 3.0f;          // m a careful turn aims behind the new road's entry
constexpr float kCarefulOvershoot = 7.0f;     // m past the old lane's end
// Compared with _brake before brakePower is applied. From the rays alone, at their full 8.6 m, it
// is passed once an obstacle is nearer than about 8.2 m.
constexpr float kBrakeLightAbove = 200.0f;
constexpr float kSlowRaySpeed = 3.0f;  // km/h below which the rays are shorter
constexpr int kSignalFrames = 16;
constexpr float kFreeLaneDistance = 30.0f;  // m an exit's lane is looked along
constexpr float kStandingTrafficSpeed = 8.0f;  // km/h: a car this slow on an exit's lane blocks it
constexpr const char* kPlayerTag = "Player";

bool Between(float a, float low, float high) { return a > low && a < high; }
// A heading of the new road's entry that turns right (20..90 degrees) or left (270..340 degrees).
bool TurnsRight(float a) { return Between(a, 20.0f, 90.0f); }
bool TurnsLeft(float a) { return Between(a, 270.0f, 340.0f); }

// Looks on the given object only, not its parents, which works for bookings because a car
// registers its root transform.
TrafficCar* CarOf(const Transform* t) {
  return t ? t->gameObject()->GetComponent<TrafficCar>() : nullptr;
}

}  // namespace

void TrafficCar::LateUpdate() {
  if (isUpdate) {
    MoveCar();
  } else if (const engine::Rigidbody* body = myRigidbody.get()) {
    speed = body->velocity().magnitude() * 3.6f;  // a wreck's speed still counts for its recycling
  }
}

void TrafficCar::MoveCar() {
  // A blocked car skips everything below, including its own ray checks and the 50 s limit; Init
  // puts it back to normal.
  if (status == StatusCar::bloked) {
    HoldWheels(kBlockedBrake);
    return;
  }
  UpdateSignals();
  if (const engine::Rigidbody* body = myRigidbody.get()) speed = body->velocity().magnitude() * 3.6f;
  // Must come before the road is read: it may move the car to another road, and the pointer, side
  // and node below have to belong together.
  VerificaPoints();
  const UrbixWaypointsContainer* road = atualWayScript.get();
  const Transform* reference = myReference.get();
  if (!road || !reference) return;
  distanceToNode = Vector3::Distance(road->Node(sideAtual, currentNode),
                                     reference->position() + reference->forward() * (carSetting.curveAdjustment * 0.5f));
  Vector3 target;
  if (_avanceNode != Vector3::zero()) {
    target = _avanceNode;
    // The point is dropped within 4 m but still steers this frame; the next frame aims at the new
    // road's entry.
    if (Vector3::Distance(reference->position(), _avanceNode) < kAvanceNodeReached) _avanceNode = Vector3::zero();
  } else {
    target = road->Node(sideAtual, currentNode, currentNode == 0 && nodeSteerCarefully ? kCarefulBack : 0.0f);
  }
  relativeVector = transform()->InverseTransformPoint(target);
  const float length = relativeVector.magnitude();
  // Steering is the sideways share of the direction to the target: a target 3 m right and 4 m
  // ahead is 5 m away, so 3 / 5 * 40 = 24 degrees. The length test avoids dividing by zero when
  // the car is on the target.
  steer = length > 1e-4f ? relativeVector.x / length * carSetting.maxSteerAngle : 0.0f;

  if (++iRC >= kRayFrames) {
    iRC = 0;
    // The car has gone back to its pool, so its wheels must not be driven any more this frame.
    if (!EighthFrameChecks()) return;
  }
  // A waiting car brakes fully however far the obstacle is; the distance-based brake from
  // FixedRaycasts would only slow it.
  if (status == StatusCar::waitingForAnotherVehicleToPass) _brake = kWaitBrake;
  _brake = std::max(brake2, _brake);
  if (engine::GameObject* light = BreakLight.get()) light->SetActive(_brake > kBrakeLightAbove);
  // Above the limit the brake ramps from 100 to 1000 over 10 km/h: with a limit of 30, a speed of
  // 35 gives 550 and anything from 40 up gives 1000.
  if (speed > carSetting.limitSpeed)
    _brake = std::max(_brake, 100.0f + 900.0f * std::min((speed - carSetting.limitSpeed) / 10.0f, 1.0f));
  ApplyWheels();
}

bool TrafficCar::EighthFrameChecks() {
  float b = 0.0f;
  UrbixWaypointsContainer* road = atualWayScript.get();
  if (currentNode == 0 && road) {
    // With an obstacle ahead the entry is not even requested, so a car stuck in a queue does not
    // take it from one that could go.
    if (behind || !road->BookNodeZero(*this)) {
      b = kWaitBrake;
    } else if (UrbixWaypointsContainer* old = myOldWayScript.get(); nodeSteerCarefully && old && !old->oneway) {
      // A careful turn off a two-way road also needs the opposite lane's entry and every exit of
      // the lane it leaves. The order matters: each step runs only if the one before succeeded, so
      // exits are booked only after all were found free.
      const bool booked = old->SetNodeZero(1 - myOldSideAtual, myOldWay.get(), transform(), false) &&
                          CheckBookAllPathOptions(old, myOldSideAtual) &&
                          BookAllPathOptions(old, myOldSideAtual, true);
      b = booked ? 0.0f : kWaitBrake;
    }
  }
  brake2 = b;
  if (speed > kStoppedSpeed) status = StatusCar::transitingNormally;
  // The rays are skipped only when a booking failed with nothing ahead. If behind is set they must
  // still run, since only they clear it; otherwise the car would never ask for its booking again.
  if (b > 0.0f && !behind)
    status = StatusCar::waitingForAnotherVehicleToPass;
  else
    _brake = FixedRaycasts();
  const float now = engine::Time::time();
  if (speed >= kStoppedSpeed) {
    // Restarts the standing time, which both this limit and the view check measure from.
    _timeStoped = now;
  } else if (now - _timeStoped > kStuckSeconds) {
    ReturnToPool();
    return false;
  }
  return true;
}

void TrafficCar::UpdateSignals() {
  if (!lightDirection) return;
  // The lamps flip on every 17th frame, when the count passes 16.
  if (++countTimeToSignal > kSignalFrames) {
    countTimeToSignal = 0;
    toSignal = !toSignal;
  }
  engine::GameObject* left = LightLeft.get();
  engine::GameObject* right = LightRight.get();
  if (left) left->SetActive(toSignalLeft && toSignal);
  // Left wins if both turns are announced, so the two lamps never blink together.
  if (right) right->SetActive(!toSignalLeft && toSignalRight && toSignal);
}

void TrafficCar::ApplyWheels() {
  const float limit = carSetting.limitSpeed;
  // Drive falls in a straight line to zero at the limit: with power 120 and a limit of 30,
  // standing gives 3600 and 15 km/h gives 1800. A limit of zero means no drive and avoids the
  // division.
  const float drive = limit > 0.0f ? carSetting.carPower * 30.0f * (1.0f - engine::Mathf::Clamp01(speed / limit)) : 0.0f;
  motorTorque = drive;
  for (size_t i = 0; i < wCollider.size(); ++i) {
    vehicle::WheelCollider* w = wCollider[i].get();
    if (!w) continue;
    // Relies on the list's order, with the two front wheels first; a different order would steer
    // and drive the wrong axle.
    const bool front = i < 2;
    w->steerAngle = front ? steer : 0.0f;
    if (_brake != 0.0f) {
      w->motorTorque = 0.0f;
      w->brakeTorque = _brake * carSetting.brakePower;
    } else {
      w->motorTorque = front ? drive : 0.0f;
      w->brakeTorque = 0.0f;
    }
    if (i < wheel.size())
      if (Transform* model = wheel[i].get()) {
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        model->SetPositionAndRotation(position, rotation);
      }
  }
  // The third axle has no colliders in the list's order, so its models copy the rotation of the
  // back wheels.
  if (Transform* extra = wheelsTransforms.backRight2.get())
    if (const Transform* back = wheelsTransforms.backRight.get()) extra->set_rotation(back->rotation());
  if (Transform* extra = wheelsTransforms.backLeft2.get())
    if (const Transform* back = wheelsTransforms.backLeft.get()) extra->set_rotation(back->rotation());
  if (Transform* wheelModel = carSetting.carSteer.get())
    wheelModel->set_localRotation(Quaternion::Euler(steerCurAngle.x, steerCurAngle.y, steerCurAngle.z - steer));
}

// Passing a node before the last just advances, and passing node 0 also ends the turn. At the last
// one the car changes road: with 5 nodes, reaching node 4 picks an exit and starts again at node
// 0.
void TrafficCar::VerificaPoints() {
  UrbixWaypointsContainer* road = atualWayScript.get();
  if (distanceToNode >= kNodeReachedDistance || !road) return;
  if (currentNode < countWays - 1) {
    const int passed = currentNode++;
    if (passed != 0) return;
    // The car is now inside the road, so its entry is free for the next one. After a careful turn
    // the opposite lane and the exits booked in EighthFrameChecks are released too, or they would
    // go on holding up other cars.
    road->UnSetNodeZero(sideAtual, transform(), false);
    status = StatusCar::transitingNormally;
    if (UrbixWaypointsContainer* old = myOldWayScript.get(); nodeSteerCarefully && old) {
      old->UnSetNodeZero(1 - myOldSideAtual, transform(), false);
      BookAllPathOptions(old, myOldSideAtual, false);
    }
    nodeSteerCarefully = nodeSteerCarefully2 = false;
    if (lightDirection) {
      toSignalLeft = toSignalRight = false;
      LightLeft->SetActive(false);
      LightRight->SetActive(false);
    }
    return;
  }

  // The choice reads the current road and side, so it comes before they change. The old values are
  // kept because the careful turn's bookings are taken and released through them.
  const int i = TestWay();
  myOldWay = atualWay;
  myOldSideAtual = sideAtual;
  myOldWayScript = atualWayScript;
  const auto& exits = road->Exits(sideAtual);
  const auto& sides = road->ExitSides(sideAtual);
  auto block = [&] {
    // Marks the road itself, so that CheckStoped steers other cars away from it.
    road->bloked = true;
    brake2 = kBlockedBrake;
    status = StatusCar::bloked;
  };
  if (i >= 0 && static_cast<size_t>(i) < std::min(exits.size(), sides.size()) && exits[static_cast<size_t>(i)]) {
    UrbixWaypointsContainer* next = exits[static_cast<size_t>(i)].get();
    sideAtual = sides[static_cast<size_t>(i)];
    atualWayScript = next;
    atualWay = next->transform();
  } else {
    block();
  }
  // A road whose only exit is blocked is a dead end as well, so the mark spreads backwards along a
  // chain of such roads.
  if (exits.size() == 1 && exits[0] && exits[0]->bloked) block();
  DefineNewPath();
  currentNode = 0;
  const UrbixWaypointsContainer* now = atualWayScript.get();
  // Measured from the car's present heading to the new entry, so the same exit can count as a turn
  // or as straight on depending on how the car stands.
  const float a = GetAngulo(*transform(), now->Node(sideAtual, 0));
  nodeSteerCarefully = !road->singleLane() && (now->rightHand != 0 ? TurnsRight(a) : TurnsLeft(a));
  if (lightDirection) {
    toSignalLeft = TurnsLeft(a);
    toSignalRight = TurnsRight(a);
  }
  if (nodeSteerCarefully) _avanceNode = road->AvanceNode(myOldSideAtual, road->count() - 1, kCarefulOvershoot);
}

// Tries a random exit first to spread the traffic. If it is closed, busy or an awkward turn, the
// first exit with an empty lane is taken, else the one with the highest value: 12 and 29 give the
// second. If none qualifies the random one stands; -1 means the road has no exits, which blocks
// the car.
int TrafficCar::TestWay() {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  if (!road) return -1;
  const int count = static_cast<int>(std::min(road->Exits(sideAtual).size(), road->ExitSides(sideAtual).size()));
  if (count == 0) return -1;
  const int r = engine::Random::Stream("traffic").Range(0, count);
  if (count < 2) return r;
  if (!CheckStoped(r) && VerifyTraffic(r, kFreeLaneDistance) >= kFreeLaneDistance && !VerifyNodeSteerCarefully2(r))
    return r;
  int best = -1;
  float bestValue = 0.0f;
  for (int t = 0; t < count; ++t) {
    if (CheckStoped(t)) continue;
    const float value = VerifyTraffic(t, kFreeLaneDistance);
    // The exact comparison works because VerifyTraffic hands back the given distance unchanged for
    // an empty lane.
    if (value == kFreeLaneDistance) return t;
    if (value < kFreeLaneDistance && value > bestValue) {
      best = t;
      bestValue = value;
    }
  }
  return best >= 0 ? best : r;
}

// A missing exit counts as closed. The index is not checked, so it must come from the range
// TestWay computes.
bool TrafficCar::CheckStoped(int way) const {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  const auto& exits = road->Exits(sideAtual);
  const UrbixWaypointsContainer* next = exits[static_cast<size_t>(way)].get();
  return !next || next->bloked;
}

// Rates an exit by a ray from its entry toward its second node. For 30 m: 30 when nothing is hit,
// the hit distance for a car slower than 8 km/h, and 29 for anything else, so moving traffic ranks
// just below an empty lane.
float TrafficCar::VerifyTraffic(int t, float mts) const {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  const UrbixWaypointsContainer* next = road->Exits(sideAtual)[static_cast<size_t>(t)].get();
  if (!next) return mts - 1.0f;
  const int side = road->ExitSides(sideAtual)[static_cast<size_t>(t)];
  const Vector3 up = Vector3::up() * 0.5f;
  const Vector3 from = next->Node(side, 0) + up;
  const Vector3 along = next->Node(side, 1) + up - from;
  // Two nodes at the same spot give no direction to normalise, and the lane counts as empty.
  if (along.sqrMagnitude() <= 0.0f) return mts;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, along.normalized(), hit, mts, layer)) return mts;
  const TrafficCar* other = hit.collider ? hit.collider->GetComponentInParent<TrafficCar>() : nullptr;
  if (other && other->speed < kStandingTrafficSpeed) return hit.distance;
  return mts - 1.0f;
}

// True for a turn into a one-way, double-line road that goes right on side 0 or left on another
// side. TestWay uses it only to reject its random pick; its later scan may still choose such an
// exit.
bool TrafficCar::VerifyNodeSteerCarefully2(int t) const {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  const UrbixWaypointsContainer* next = road->Exits(sideAtual)[static_cast<size_t>(t)].get();
  if (!next || !next->oneway || !next->doubleLine) return false;
  const int side = road->ExitSides(sideAtual)[static_cast<size_t>(t)];
  const float a = GetAngulo(*transform(), next->Node(side, 0));
  return side == 0 ? TurnsRight(a) : TurnsLeft(a);
}

// Returns the zero vector when there is no such exit, so callers must treat zero as no node.
Vector3 TrafficCar::GetNodeNextWay(int way, int node) const {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  if (!road || way < 0 || static_cast<size_t>(way) >= road->Exits(sideAtual).size()) return Vector3::zero();
  const UrbixWaypointsContainer* next = road->Exits(sideAtual)[static_cast<size_t>(way)].get();
  return next ? next->Node(road->ExitSides(sideAtual)[static_cast<size_t>(way)], node) : Vector3::zero();
}

// The road's children are its nodes in hierarchy order. It must run after atualWay changes, as
// countWays decides when the road's end is reached.
void TrafficCar::DefineNewPath() {
  nodes.clear();
  if (const Transform* road = atualWay.get())
    for (int i = 0; i < road->childCount(); ++i) nodes.emplace_back(road->GetChild(i));
  countWays = static_cast<int>(nodes.size());
}

// Gives 0 to 360 degrees clockwise from straight ahead: a point 1 m right and 1 m ahead is 45, its
// mirror on the left is -45 and becomes 315, which TurnsLeft accepts.
float TrafficCar::GetAngulo(const Transform& origin, Vector3 target) {
  const Vector3 local = origin.InverseTransformPoint(target);
  float yaw = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

bool TrafficCar::Get_avanceNode() const {
  return currentNode == 0 && nodeSteerCarefully && _avanceNode != Vector3::zero();
}

// True means another holder stands in the way. A holder that is itself waiting does not count,
// which keeps two waiting cars from blocking each other; a holder without this component always
// does.
bool TrafficCar::CheckBookNodeZeroCar(UrbixWaypointsContainer* road, int side) const {
  const Transform* holder = road ? road->GetNodeZeroCar(side) : nullptr;
  if (!holder || holder == transform()) return false;
  const TrafficCar* car = CarOf(holder);
  return !car || car->status != StatusCar::waitingForAnotherVehicleToPass;
}

bool TrafficCar::CheckBookAllPathOptions(UrbixWaypointsContainer* road, int side) const {
  if (!road) return true;
  const auto& exits = road->Exits(side);
  const auto& sides = road->ExitSides(side);
  for (size_t i = 0; i < exits.size() && i < sides.size(); ++i) {
    UrbixWaypointsContainer* exit = exits[i].get();
    if (!exit) {
      engine::Debug::LogWarning("wScript Error");
      continue;
    }
    // An exit booked by a car from the same old road is no conflict.
    if (!CheckBookNodeZeroCar(exit, sides[i]) || exit->GetNodeZeroWay(sides[i]) == myOldWay.get()) continue;
    const TrafficCar* holder = CarOf(exit->GetNodeZeroCar(sides[i]));
    // Two cars that are both still heading for their intermediate points may share an exit; any
    // other foreign holder refuses the whole turn.
    if (!(Get_avanceNode() && holder && holder->Get_avanceNode())) return false;
  }
  return true;
}

// A failed booking keeps the exits already taken, and the next check tries again; the release pass
// in VerificaPoints walks the same list.
bool TrafficCar::BookAllPathOptions(UrbixWaypointsContainer* road, int side, bool book) {
  if (!road) return true;
  const auto& exits = road->Exits(side);
  const auto& sides = road->ExitSides(side);
  const TrafficCar* laneHolder = CarOf(road->GetNodeZeroCar(side));
  const bool force = laneHolder && laneHolder->Get_avanceNode();
  for (size_t i = 0; i < exits.size() && i < sides.size(); ++i) {
    UrbixWaypointsContainer* exit = exits[i].get();
    if (!exit) {
      engine::Debug::LogWarning("wScript Error");
      continue;
    }
    if (!book) {
      exit->UnSetNodeZero(sides[i], transform(), false);
      continue;
    }
    exit->SetNodeZero(sides[i], road->transform(), transform(), force);
    // Success is judged by who holds the entry afterwards, not by the result of the booking call.
    if (CheckBookNodeZeroCar(exit, sides[i])) return false;
  }
  return true;
}

// The middle ray goes first, then the two sides, and the first foreign hit wins even if another
// ray would hit something nearer. Below 3 km/h the reach drops from 8.6 m to about 5.7 m. The rays
// turn with the steering, so in a bend they look where the car is going.
float TrafficCar::FixedRaycasts() {
  const float length = speed < kSlowRaySpeed ? kRayLength / 1.5f : kRayLength;
  const Quaternion turn = Quaternion::Euler(0.0f, steer, 0.0f);
  Transform* c1 = mRayC1.get();
  Transform* c2 = mRayC2.get();
  if (c1) c1->set_localRotation(turn);
  if (c2) c2->set_localRotation(turn);
  const Vector3 direction = transform()->rotation() * turn * Vector3::forward();
  const Vector3 p1 = c1 ? c1->position() : transform()->position();
  const Vector3 p2 = c2 ? c2->position() : transform()->position();
  engine::RaycastHit hit;
  bool found = false;
  for (const Vector3 origin : {(p1 + p2) * 0.5f, p1, p2}) {
    if (!engine::Physics::Raycast(origin, direction, hit, length, layer)) continue;
    const engine::Collider* collider = hit.collider;
    // A ray that meets the car's own body is discarded, or the car would brake for itself.
    if (collider == myCollider.get() || (collider && collider->attachedRigidbody() == myRigidbody.get())) continue;
    found = true;
    break;
  }
  if (!found) {
    status = StatusCar::transitingNormally;
    behind.reset();
    return 0.0f;
  }
  // Zero distance would come out as the full brake below; it is treated as no obstacle instead,
  // and the status stays as it was.
  if (hit.distance == 0.0f) {
    behind.reset();
    return 0.0f;
  }
  behind = hit.transform;
  const engine::GameObject* object = hit.collider->gameObject();
  if (object->CompareTag(kPlayerTag) || (hit.transform && hit.transform->gameObject()->CompareTag(kPlayerTag))) {
    status = StatusCar::waitingForAnotherVehicleToPass;
    PlayHorn();
  } else if (object->name() == kStopName) {
    status = StatusCar::stoppedAtTrafficLights;
  } else if (const TrafficCar* other = hit.collider->GetComponentInParent<TrafficCar>();
             other && (other->status == StatusCar::waitingForAnotherVehicleToPass ||
                       other->status == StatusCar::stoppedAtTrafficLights)) {
    // The status passes down the queue from car to car, so those waiting behind a red light are
    // also spared the 30 s view check.
    status = other->status;
  }
  // The brake grows as the obstacle nears: full at the car's nose, none at the rays' reach.
  return kWaitBrake * (1.0f - hit.distance / length);
}

void TrafficCar::PlayHorn() {
  engine::AudioSource* horn = hornAudio.get();
  // Sounds when the count has run out, then loads a new random one, so a player standing ahead is
  // not honked at on every call.
  if (lastTimeHorn <= 0.0f && horn) {
    horn->set_volume(SoundManager::Volume());
    horn->set_pitch(engine::Random::Stream("traffic").Range(0.5f, 1.5f));
    horn->Play();
    lastTimeHorn = static_cast<float>(engine::Random::Stream("traffic").Range(1, 5));
  }
  lastTimeHorn -= engine::Time::deltaTime();
}

Vector3 TrafficCar::GetNodePosition() const {
  const UrbixWaypointsContainer* road = atualWayScript.get();
  return road ? road->Node(sideAtual, currentNode) : transform()->position();
}

}  // namespace Urbix
