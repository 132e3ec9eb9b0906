// The goals of the computer driver: each sets the navigation agent's destination and, unless the
// car is backing out of a dead end, its pedals from the speed s (km/h) and the navigation steer n.
#include <algorithm>
#include <cmath>

#include "cars/CarBot.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

using engine::Mathf::Clamp01;
using engine::Vector3;

void CarBot::Park() {
  Stop();
  parked_ = true;
}

float CarBot::ThrottleBelowTop(float s) const {
  if (maxSpeed <= 0.0f) return 0.0f;
  return Clamp01(10.0f - 10.0f * Clamp01(s / maxSpeed));
}

void CarBot::FollowPath(float n, float s) {
  const PathStatistics* progress = pathStatistics_.get();
  // A route the progress refused (no length) counts as none.
  const bool route = wayPoint && progress && progress->run();
  if ((!route && !target) || !progress) {
    Park();
    return;
  }
  SetDestination(progress->targetPoint().position);
  if (reversingNow) return;
  // Far behind the look-ahead point at speed: keep the throttle; near it, ease off above speedBreak.
  const float a = progress->targetTrackDistance < progress->distanceToTarget() * (s / speedReduce)
                      ? 1.0f
                      : Clamp01(speedBreak - s);
  throttleInput = a * ThrottleBelowTop(s);
  // The progress counts turns of the route: a race of several laps goes on past the first.
  brakeInput = progress->pathProcess() < static_cast<float>(std::max(routeLaps, 1)) ? 0.0f : 1.0f;
  const engine::Rigidbody* body = carController()->rigid();
  const Vector3 velocity = body ? body->velocity() : Vector3::zero();
  dotfoward = Vector3::Dot(velocity.normalized(), progress->dirToTargetPoint().normalized());
  const bool fast = s > speedBreak;
  handbrakeInput = Clamp01(dotfoward) < 0.94f && fast ? 1.0f : 0.0f;
  if (dotfoward < 0.94f && fast) brakeInput += (s - speedBreak) * 0.75f;
  if (fast) {
    throttleInput -= std::fabs(n);
    brakeInput += 2.0f * std::fabs(n);
    handbrakeInput += 2.0f * std::fabs(n);
  }
}

void CarBot::Chase(float n, float s) {
  const engine::Transform* chased = target.get();
  if (!chased) {
    Park();
    return;
  }
  targetPosition = chased->position();
  if (_posIndex == 1) targetPosition = targetPosition + chased->right() * 1.5f;
  if (_posIndex == 2) targetPosition = targetPosition - chased->right() * 1.5f;
  SetDestination(targetPosition);
  if (reversingNow) return;
  throttleInput = ThrottleBelowTop(s);
  brakeInput = 0.0f;
  handbrakeInput = 0.0f;
  if (s > 50.0f) {
    throttleInput -= std::fabs(n);
    brakeInput = 2.0f * std::fabs(n);
  }
  const vehicle::CarController* chasedCar = targetCarController.get();
  if (!chaseSlowDown || !chasedCar) return;
  // About to ram a slower target: ease off and brake the harder the closer it is.
  const float d = Vector3::Distance(transform()->position(), targetPosition);
  if (d <= chaseSlowDownDistance && s > chasedCar->speed() + slowDownSpeedOffset) {
    throttleInput = d / chaseSlowDownDistance;
    brakeInput = 2.0f * (1.0f - d / chaseSlowDownDistance);
  }
}

void CarBot::FollowTargets(float n, float s) {
  const engine::Transform* followed = target.get();
  if (!followed) {
    Park();
    return;
  }
  Vector3 destination = followed->position();
  if (followForward) {
    engine::NavMeshHit sample;
    if (engine::NavMesh::SamplePosition(destination + followed->forward() * followDistance, sample, 5.0f,
                                        engine::NavMesh::AllAreas))
      destination = sample.position;
  }
  SetDestination(destination);
  const float p = NavigatorPathLength();
  if (reversingNow) return;
  const float g = 1.0f + 4.0f * Clamp01(s / 50.0f);
  const float keep = (followForward ? g : followDistance) * g;
  // Without a follow distance the car keeps no gap: it drives as if exactly at it.
  const float r = followDistance > 0.0f ? p / followDistance : 1.0f;
  float c = 1.0f;
  brakeInput = 0.0f;
  if (p < keep) {
    c = -5.0f + 6.0f * Clamp01(r);
    brakeInput = 5.0f - 5.0f * Clamp01(r);
  }
  throttleInput = c * ThrottleBelowTop(s);
  handbrakeInput = 0.0f;
  if (s > 150.0f) {
    throttleInput -= std::fabs(n);
    brakeInput += 2.0f * std::fabs(n);
  }
}
