/*
 * Turns a goal into one frame of steering, throttle and brake. DriveToward keeps a list of path
 * corners, aims at the first one left, picks a wanted speed and writes the shared input record;
 * BackOut may then take that record over. Timing is counted in calls, so call it once per frame.
 */
#include "content/autoplay/StreetDriver.hpp"

#include <algorithm>
#include <cmath>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace autoplay {
namespace {

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void StreetDriver::DriveToward(const PlayerControllerBase& car, engine::Vector3 goal, float topSpeedKmh) {
  const engine::Transform& body = *car.transform();
  const engine::Vector3 at = body.position();
  // Frame 0 plans at once, then frames 15, 30 and so on; between plans the old corners are used up
  // from the front.
  if (frame_++ % kReplanFrames == 0) {
    engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(Flat(at), Flat(goal), engine::NavMesh::AllAreas, path);
    corners_ = path.corners;
  }
  while (corners_.size() > 1 && Flat(corners_.front() - at).magnitude() < 6.0f) corners_.erase(corners_.begin());
  // The loop above keeps the last corner, so the raw goal is the aim only when the plan gave no
  // corners.
  const engine::Vector3 aim = corners_.empty() ? goal : corners_.front();
  const engine::Vector3 local = body.InverseTransformPoint(aim);
  const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
  float wanted = topSpeedKmh;
  if (corners_.size() > 1 && Flat(aim - at).magnitude() < 40.0f) wanted = std::min(wanted, 45.0f);
  if (std::fabs(angle) > 30.0f) wanted = std::min(wanted, 30.0f);
  const float speed = car.carController ? car.carController->speed() : 0.0f;
  vehicle::CarInputs& touch = *vehicle::InputManager::inputs();
  // Full lock comes at 25 degrees off the nose; 10 degrees gives 0.4. Set this before BackOut,
  // which flips its sign.
  touch.steerInput = std::clamp(angle / 25.0f, -1.0f, 1.0f);
  touch.handbrakeInput = 0.0f;
  if (car.carController && BackOut(*car.carController, speed, touch)) return;
  touch.throttleInput = speed < wanted ? 1.0f : 0.0f;
  // Between the two limits the car coasts: with 45 wanted it brakes only above 55.
  touch.brakeInput = speed > wanted + 10.0f ? 1.0f : 0.0f;
}

bool StreetDriver::BackOut(const vehicle::CarController& car, float speed, vehicle::CarInputs& touch) {
  stuckFrames_ = std::fabs(speed) < 3.0f && reverseFrames_ == 0 ? stuckFrames_ + 1 : 0;
  if (stuckFrames_ > kStuckFrames) reverseFrames_ = kReverseFrames;
  if (reverseFrames_ == 0) {
    if (car.direction() > 0) return false;
    touch.throttleInput = 0.0f;  // back in forward gear before driving on
    // Pressed on even frames and released on odd ones, so the brake is tapped, not held.
    touch.brakeInput = frame_ % 2 == 0 ? 1.0f : 0.0f;
    return true;
  }
  // Frames spent getting into reverse count against the 90 too.
  --reverseFrames_;
  touch.steerInput = -touch.steerInput;
  const bool reversing = car.direction() < 0;
  touch.throttleInput = reversing ? 1.0f : 0.0f;
  touch.brakeInput = reversing ? 0.0f : (frame_ % 2 == 0 ? 1.0f : 0.0f);
  return true;
}

}  // namespace autoplay
