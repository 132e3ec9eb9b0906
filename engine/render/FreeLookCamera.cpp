/*
 * Turns two input-driven axes into a camera pose on a ring around the follow target. Each update
 * advances the axes first, then derives the position from them, then aims. Forcing a pose runs the
 * same mapping backwards, so that later updates carry on from near that place.
 */
#include "engine/render/FreeLookCamera.hpp"

#include <cmath>

#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

void CameraAxis::Update(float deltaSeconds) {
  // Without an axis name, the input value already stored is used.
  if (!inputAxisName.empty()) inputAxisValue = Input::GetAxis(inputAxisName);
  value += (invertInput ? -inputAxisValue : inputAxisValue) * maxSpeed * deltaSeconds;
  const float span = maxValue - minValue;
  // Wrapping carries the overshoot round: in a range of -180 to 180, 190 becomes -170. An empty
  // range falls through to the clamp.
  if (wrap && span > 0.0f)
    value = minValue + Mathf::Repeat(value - minValue, span);
  else
    value = Mathf::Clamp(value, minValue, maxValue);
}

FreeLookCamera::FreeLookCamera() {
  yAxis.minValue = 0.0f;
  yAxis.maxValue = 1.0f;
  yAxis.wrap = false;
  yAxis.maxSpeed = 2.0f;
  yAxis.value = 0.5f;
}

// Blends the two orbits around y, each pair covering half the range. With the default orbits, y =
// 0.25 is halfway from bottom to middle: height 1.45, radius 2.15.
Vector3 FreeLookCamera::OrbitOffset() const {
  const float y = Mathf::Clamp01(yAxis.value);
  const Orbit& lo = y < 0.5f ? orbits[2] : orbits[1];
  const Orbit& hi = y < 0.5f ? orbits[1] : orbits[0];
  const float t = y < 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
  const float height = Mathf::Lerp(lo.height, hi.height, t);
  const float radius = Mathf::Lerp(lo.radius, hi.radius, t);
  return Quaternion::Euler(0.0f, xAxis.value, 0.0f) * Vector3(0.0f, height, -radius);
}

void FreeLookCamera::UpdateCameraState(float deltaSeconds) {
  xAxis.Update(deltaSeconds);
  yAxis.Update(deltaSeconds);
  const Transform* target = follow.get();
  if (!target) return;
  Transform* self = transform();
  // The position is set before aiming, because the look direction starts from it.
  self->set_position(target->position() + OrbitOffset());
  const Transform* aim = lookAt ? lookAt.get() : target;
  self->LookAt(aim->position());
}

void FreeLookCamera::ForceCameraPosition(Vector3 position, Quaternion rotation) {
  transform()->SetPositionAndRotation(position, rotation);
  const Transform* target = follow.get();
  if (!target) return;
  // Only heading and height are recovered; the next update with a target takes the radius from the
  // orbits again. Straight above or below the target there is no heading, so the x axis keeps its
  // value.
  const Vector3 d = position - target->position();
  // Heading about the target, measured from behind it (-z) as the orbit offset is.
  if (d.x != 0.0f || d.z != 0.0f) xAxis.value = std::atan2(-d.x, -d.z) * Mathf::Rad2Deg;
  // The y value whose orbit height is nearest the forced height.
  const float h = d.y;
  // Equal orbit heights give 0 instead of a division by zero.
  const auto between = [](float v, float a, float b) { return b != a ? Mathf::Clamp01((v - a) / (b - a)) : 0.0f; };
  yAxis.value = h <= orbits[1].height ? between(h, orbits[2].height, orbits[1].height) * 0.5f
                                      : 0.5f + between(h, orbits[1].height, orbits[0].height) * 0.5f;
}

}  // namespace engine
