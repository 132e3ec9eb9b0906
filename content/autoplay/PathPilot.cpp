/*
 * Turns a path and the car's pose into steering, throttle and brake values, one frame at a time.
 * Drive moves its index forward past points already reached, aims at the next one and overwrites
 * the shared input record, so it has to be called every frame while the car is to follow the path.
 */
#include "content/autoplay/PathPilot.hpp"

#include <cmath>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace autoplay {
namespace {

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

bool PathPilot::Drive(const PlayerControllerBase& car) {
  vehicle::CarInputs& touch = *vehicle::InputManager::inputs();
  if (path_.empty()) {
    ReleaseControls();
    return true;
  }
  const engine::Transform& at = *car.transform();
  const engine::Vector3 p = at.position();
  while (next_ + 1 < path_.size() && Flat(path_[next_] - p).magnitude() < kReach) ++next_;
  const engine::Vector3 toAim = Flat(path_[next_] - p);
  const bool last = next_ + 1 == path_.size();
  const float reach = stop_ ? kStopReach : kReach;
  const engine::Vector3 lastLeg = path_.size() > 1 ? Flat(path_.back() - path_[path_.size() - 2]) : toAim;
  // The end also counts as passed once it lies behind the car along the last leg, so overshooting
  // it does not send the car back. With a single point the leg equals the aim, and only the
  // distance decides.
  const bool passed = last && (toAim.magnitude() < reach || engine::Vector3::Dot(toAim, lastLeg) < 0.0f);
  const float speed = car.carController ? car.carController->speed() : 0.0f;
  const engine::Vector3 local = at.InverseTransformDirection(toAim.normalized());
  // The sideways part of the unit direction is scaled by 2.5, so full lock comes at 0.4, about 24
  // degrees off course.
  touch.steerInput = passed ? 0.0f : engine::Mathf::Clamp(2.5f * local.x, -1.0f, 1.0f);
  // Toward the end the speed follows a braking of kStopDecel, so the car comes to rest on the point.
  const float stopping = 3.6f * std::sqrt(2.0f * kStopDecel * std::fmax(toAim.magnitude() - kStopReach, 0.0f));
  // With 12.5 m left, the square root gives 12 m/s, or 43.2 km/h, and the lower of that and the
  // set speed is used.
  const float target = stop_ && last ? (passed ? 0.0f : std::fmin(speedKmh_, stopping)) : speedKmh_;
  // The gap between the two limits stops the pedals from alternating: at a target of 60 the car
  // accelerates below 58, brakes above 63 and coasts between.
  touch.throttleInput = speed < target - 2.0f ? 1.0f : 0.0f;
  touch.brakeInput = speed > target + 3.0f ? 1.0f : 0.0f;
  touch.handbrakeInput = stop_ && passed ? 1.0f : 0.0f;
  return passed && (!stop_ || speed < 1.0f);
}

void ReleaseControls() {
  vehicle::CarInputs& touch = *vehicle::InputManager::inputs();
  touch.steerInput = 0.0f;
  touch.throttleInput = 0.0f;
  touch.brakeInput = 0.0f;
  touch.handbrakeInput = 0.0f;
}

}  // namespace autoplay
